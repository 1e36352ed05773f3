#pragma once

namespace extended {

// What "入れ替え" needs of the main window's colour model.
class SwapHost
{
public:
    // The text colour and the background colour change places, in one change
    // of the model; the editing target stays.
    virtual void swapColors() = 0;

protected:
    ~SwapHost() = default;
};

} // namespace extended

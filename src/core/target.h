#pragma once

namespace core {

// Which of the two colours the main window edits: the text colour (its code in
// Text1) or the background colour (its code in Text2).
enum class Target { Text, Background };

} // namespace core

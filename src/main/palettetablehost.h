#pragma once

#include "main/colormodel.h"

#include "contrasttable/contrasttablehost.h"
#include "palette/palette.h"

namespace mainwindow {

// The contrast table's host: the palette's slots, and a pair made current
// through the colour model.
class PaletteTableHost final : public contrasttable::ContrastTableHost
{
public:
    PaletteTableHost(const palette::Palette &palette, ColorModel &model)
        : m_palette(palette)
        , m_model(model)
    {
    }

    QList<core::ColorValue> paletteColors() const override
    {
        const palette::Values &values = m_palette.slotValues();
        return QList<core::ColorValue>(values.begin(), values.end());
    }
    QStringList paletteNames() const override
    {
        const palette::Names &names = m_palette.slotNames();
        return QStringList(names.begin(), names.end());
    }
    void makeCurrentPair(core::ColorValue text, core::ColorValue back) override
    {
        m_model.setPair(text, back, m_model.target());
    }

private:
    const palette::Palette &m_palette;
    ColorModel &m_model;
};

} // namespace mainwindow

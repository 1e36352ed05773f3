#include "core/nearestname.h"

#include "core/namedcolors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace core;

namespace {

// Names that CSS Color 4 gives a colour a second time, and the first name of
// that colour in its list.
const std::map<std::string, std::string> kSecondSpellings{
    {"cyan", "aqua"},           {"magenta", "fuchsia"},
    {"darkgrey", "darkgray"},   {"darkslategrey", "darkslategray"},
    {"dimgrey", "dimgray"},     {"grey", "gray"},
    {"lightgrey", "lightgray"}, {"lightslategrey", "lightslategray"},
    {"slategrey", "slategray"},
};

} // namespace

TEST(NearestName, EveryNamedColourIsItsOwnNameOrItsFirst)
{
    ASSERT_EQ(kNamedColorCount, 148);
    for (int i = 0; i < kNamedColorCount; ++i) {
        const std::string name = NamedColorName(i).data();
        SCOPED_TRACE(name);
        const NearestName found = NearestNamedColor(NamedColorRgb(i));
        EXPECT_TRUE(found.exact);
        EXPECT_EQ(found.distance, 0.0);
        const auto second = kSecondSpellings.find(name);
        EXPECT_EQ(std::string(found.name.data()), second == kSecondSpellings.end() ? name : second->second);
        // The name reads back as the colour.
        EXPECT_EQ(NamedColor(QString(found.name)), NamedColorRgb(i));
    }
}

TEST(NearestName, NearestWithItsDistance)
{
    const struct {
        Rgb colour;
        const char *text;
    } cases[] = {
        {{0x46, 0x82, 0xB4}, "CSSの名前: steelblue"},
        {{0x46, 0x82, 0xB6}, "近い名前: steelblue（ΔE OK 0.003）"},
        {{0xFE, 0x00, 0x00}, "近い名前: red（ΔE OK 0.002）"},
        {{0x66, 0x33, 0x99}, "CSSの名前: rebeccapurple"},
        {{0x00, 0xFF, 0xFF}, "CSSの名前: aqua"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NearestNameText(NearestNamedColor(c.colour)).toStdString(), c.text);
    }
}

// Next to a colour with two names, both are equally near: the first in CSS
// order is taken.
TEST(NearestName, EquallyNearTakesTheFirstInCssOrder)
{
    const struct {
        Rgb colour;
        const char *name;
    } cases[] = {
        {{0x00, 0xFF, 0xFE}, "aqua"},           // not cyan
        {{0xFF, 0x01, 0xFF}, "fuchsia"},        // not magenta
        {{0x80, 0x80, 0x81}, "gray"},           // not grey
        {{0x2F, 0x4F, 0x50}, "darkslategray"},  // not darkslategrey
        {{0xD3, 0xD3, 0xD4}, "lightgray"},      // not lightgrey
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const NearestName found = NearestNamedColor(c.colour);
        EXPECT_FALSE(found.exact);
        EXPECT_GT(found.distance, 0.0);
        EXPECT_EQ(std::string(found.name.data()), c.name);
    }
}

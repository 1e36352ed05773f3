#pragma once

#include "palette/palettefile.h"

#include "core/swatchfiles.h"
#include "core/widecolor.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// The palette exported to and imported from other programs' palette files.
namespace palette {

// A new format is a name here and a row in exchangeFormats().
enum class ExchangeFormat { Gpl, Ase, Css, Aco, Tokens, Scss, Tailwind };

// Each slot's colour before it was fitted into its value; none for a plain one.
using ExportOriginals = std::array<std::optional<core::WideColor>, kSlots>;

// What an export writes: the 40 slots, their names (one a slot, empty for
// none; fewer than 40 leave the rest without), the palette's name and the
// slots' originals (only the design tokens keep them).
struct ExportSlots
{
    std::span<const core::ColorValue> colours;
    std::span<const QString> names;
    QString paletteName;
    std::span<const std::optional<core::WideColor>> originals{};
};

// One palette format the program exchanges with other programs. A format is
// exported when it has a writer, imported when it has a reader; the dialogs'
// filters, the extension guesses, the import's choice of reader (a drop's
// too) and its refusal read these rows.
struct ExchangeFormatRow
{
    ExchangeFormat format;
    // Lower case, without the leading dot; the first is the one an export
    // writes. One may have dots of its own ("tokens.json"), and two rows may
    // share one (.css): a name then goes to the first row that has it,
    // unless the export's chosen entry has it too.
    QStringList extensions;
    QString exportName; // the export filter's entry: "GIMP パレット"
    QString importName; // named in the import's refusal: "GIMP パレット（.gpl）"
    // Its place in the import's lists (the filter, the refusal), which are in
    // an order of their own.
    int importOrder;
    // The bytes carry the format's own mark; null when only the extension tells.
    bool (*marked)(QByteArrayView bytes);
    core::SwatchReading (*read)(QByteArrayView bytes); // null: export only
    QByteArray (*write)(const ExportSlots &exported); // null: import only
};

// Every format, in the order of the export dialog's filter entries.
std::span<const ExchangeFormatRow> exchangeFormats();
// The row of a format; every format has one.
const ExchangeFormatRow &exchangeFormat(ExchangeFormat format);

// The name the exported palette carries (the .gpl's "Name:", the .ase's group,
// the .css properties' prefix in lower case).
inline const QString kExchangeName = QStringLiteral("Tintelo");
// The design tokens' group of the palette that has no name of its own.
inline const QString kDefaultPaletteName = QStringLiteral("既定");

// The export dialog's filter, for desktop::FileDialog: "GIMP パレット (*.gpl)",
// "Adobe スウォッチ交換 (*.ase)", "CSS カスタムプロパティ (*.css)",
// "Photoshop スウォッチ (*.aco)", "デザイントークン (*.tokens.json)",
// "SCSS 変数 (*.scss)", "Tailwind テーマ (*.css)".
QString exportFilter();
// The format of the export filter's entry at index (0-based); none outside.
std::optional<ExchangeFormat> exportFormatAt(int index);
// The export filter's entry of a format that is written; -1 for one that is not.
int exportIndexOf(ExchangeFormat format);
// The format a file name's extension names (.gpl, .ase, .css, .aco, in any
// case; the longest when two end the name); none for another or no extension.
std::optional<ExchangeFormat> formatOfName(const QString &path);

// A format's file extension, without the dot: "gpl", "ase", "css", "aco".
QString extensionOf(ExchangeFormat format);

// What an export writes: the file and its format.
struct ExportTarget
{
    QString path;
    ExchangeFormat format = ExchangeFormat::Gpl;
};
// The export of the name typed in the dialog (a path), with the filter entry
// chosen there: an extension of the entry's format keeps it (a .css with the
// Tailwind entry is a Tailwind theme); another extension of a format that is
// written (in any case) decides the format; a name without an extension takes the entry's format and its
// extension; an unknown extension ("x.txt") gets the entry's format with its
// extension added ("x.txt.gpl").
ExportTarget exportTarget(const QString &typed, int filterIndex);

// The import dialog's filter: the formats that can be read, and all files.
QString importFilter();

// The 40 slots in a format that is written, as bytes; none for another.
// names: one a slot, empty for none (fewer than 40 leave the rest without);
// paletteName names the design tokens' group.
QByteArray exportBytes(ExchangeFormat format, const Values &values, const QStringList &names = {},
                       const QString &paletteName = kDefaultPaletteName,
                       const ExportOriginals &originals = {});

// Writes the 40 slots to path in one step (a temporary file renamed over the
// old one), so a failure leaves whatever was there. On failure returns false
// and *message holds the whole text to show, naming the file and the reason.
bool exportPalette(const QString &path, ExchangeFormat format, const Values &values,
                   QString *message);
bool exportPalette(const QString &path, ExchangeFormat format, const Values &values,
                   const QStringList &names, const QString &paletteName, QString *message);
bool exportPalette(const QString &path, ExchangeFormat format, const Values &values,
                   const QStringList &names, const QString &paletteName,
                   const ExportOriginals &originals, QString *message);

// An import never reads more than this; a larger file is refused.
inline constexpr qint64 kMaxImportBytes = 1 << 20;

struct Import
{
    core::Swatches swatches; // every colour of the file, in file order; empty on failure
    QString message;         // on failure, the whole text to show: the file and what is wrong
    QString note;            // on success, what the file held but was left out; often empty
    bool ok() const { return message.isEmpty(); }
};

// Reads a palette of a format that is read (.gpl, .ase, .aco, .css,
// .tokens.json, .tokens, .json) from path:
// regular files only, at most kMaxImportBytes. The reader is chosen by the
// file's first bytes, else by its extension (Photoshop swatches, CSS and
// design tokens have no mark of their own).
Import importPalette(const QString &path);

// A slot's name is at most this long; an imported one is cut there.
inline constexpr qsizetype kMaxImportedNameLength = 100;

// The slots an import fills: the first 40 colours from slot 0 on, kSlotGrey
// after them; leftOut counts the colours beyond the 40th. names holds one a
// slot: the colour's name from the file on one line (core::OneLineName), at
// most kMaxImportedNameLength characters, or empty where the file gave none
// or only the name an export gives a slot without one (the colour's code,
// with or without "#", or "tintelo-<n>" and "slot-<n>" for slot n).
// originals holds the colours' originals the file gives (a design token in
// display-p3 outside sRGB), each beside the value it was fitted into.
struct ImportedSlots
{
    Values values;
    QStringList names;
    int leftOut = 0;
    ExportOriginals originals{};
};
ImportedSlots importedSlots(const core::Swatches &swatches);

// The message for an import that found more colours than there are slots;
// empty when nothing was left out.
QString leftOutMessage(const ImportedSlots &imported);

} // namespace palette

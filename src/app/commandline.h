#pragma once

#include "core/areasample.h"
#include "core/copyformat.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// One of the levels --contrast names, as it names them.
struct ContrastLevel
{
    const char *name; // "AA", "AAA", "AA-large", "AAA-large", "UI"
    double threshold;
};
inline constexpr ContrastLevel kContrastLevels[] = {
    {"AA", 4.5}, {"AAA", 7.0}, {"AA-large", 3.0}, {"AAA-large", 4.5}, {"UI", 3.0},
};

// What the command line asks for.
struct Request
{
    enum class Mode { Window, Pick, Contrast, ContrastTable };
    enum class Output { Text, Json, Csv };

    Mode mode = Mode::Window;
    bool newWindow = false; // --new-window: a window of its own beside a running one
    // --pick
    core::CopyFormat format = core::CopyFormat::HashCode;
    core::Sampling sampling;
    bool copy = false;
    // --contrast: the two CSS colours as typed; --require's level
    QString text;
    QString background;
    std::optional<ContrastLevel> require;
    // --contrast-table
    QString palette;
    Output output = Output::Text;
};

// The command line read with QCommandLineParser: --help and --version, the
// options' descriptions in Japanese. Reading needs no application object;
// the texts of Qt's own (the help's headings, its errors) are Japanese once
// Qt's translations are loaded.
class CommandLine
{
public:
    enum class Outcome { Run, Help, Version, UsageError };

    CommandLine();
    // arguments: the program's name first, as argv has it.
    Outcome read(const QStringList &arguments);
    const Request &request() const { return m_request; }
    // For UsageError: what was wrong, one line.
    const QString &error() const { return m_error; }
    QString helpText() const { return m_parser.helpText(); }
    static QString versionText();

private:
    Outcome fail(const QString &why);

    QCommandLineParser m_parser;
    QCommandLineOption m_pick;
    QCommandLineOption m_format;
    QCommandLineOption m_sample;
    QCommandLineOption m_median;
    QCommandLineOption m_copy;
    QCommandLineOption m_contrast;
    QCommandLineOption m_require;
    QCommandLineOption m_contrastTable;
    QCommandLineOption m_json;
    QCommandLineOption m_csv;
    QCommandLineOption m_newWindow;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    Request m_request;
    QString m_error;
};

// The --format names, in the order the help lists them, and the format each names.
struct PickFormatName
{
    const char *name;
    core::CopyFormat format;
};
inline constexpr PickFormatName kPickFormats[] = {
    {"RRGGBB", core::CopyFormat::Code}, {"#RRGGBB", core::CopyFormat::HashCode},
    {"rgb", core::CopyFormat::Rgb},     {"hsl", core::CopyFormat::Hsl},
    {"oklch", core::CopyFormat::Oklch}, {"display-p3", core::CopyFormat::DisplayP3},
};

} // namespace app

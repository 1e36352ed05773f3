#include "app/commandline.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

QStringList pickFormatNames()
{
    QStringList names;
    for (const PickFormatName &f : kPickFormats)
        names << QLatin1String(f.name);
    return names;
}

QStringList levelNames()
{
    QStringList names;
    for (const ContrastLevel &l : kContrastLevels)
        names << QLatin1String(l.name);
    return names;
}

QString listed(const QStringList &names) { return names.join(QStringLiteral("、")); }

} // namespace

CommandLine::CommandLine()
    : m_pick(QStringLiteral("pick"),
             QStringLiteral("ウィンドウを開かずに画面から色を取得し、標準出力に書きます。"))
    , m_format(QStringLiteral("format"),
               QStringLiteral("--pick の書き方: %1（既定は #RRGGBB）。").arg(listed(pickFormatNames())),
               QStringLiteral("形式"))
    , m_sample(QStringLiteral("sample"),
               QStringLiteral("--pick の取得範囲の一辺（ピクセル）: 1、3、5、11（既定は 1）。"),
               QStringLiteral("大きさ"))
    , m_median(QStringLiteral("median"), QStringLiteral("取得範囲の平均ではなく中央値を取ります。"))
    , m_copy(QStringLiteral("copy"),
             QStringLiteral("取得した色をクリップボードにも置きます。ほかのプログラムがクリップボードを"
                            "使うまで（最長 10 分）終わりません。"))
    , m_contrast(QStringLiteral("contrast"),
                 QStringLiteral("文字色と背景色（CSSの色）のコントラスト比と、満たす基準を書きます。"))
    , m_require(QStringLiteral("require"),
                QStringLiteral("--contrast で、この基準を満たさないとき終了コード 1: %1。")
                    .arg(listed(levelNames())),
                QStringLiteral("基準"))
    , m_contrastTable(QStringLiteral("contrast-table"),
                      QStringLiteral("パレットファイル（.qcp、.gpl、.ase、.aco、.css、.tokens.json）のコントラスト表を書きます。"),
                      QStringLiteral("パレット"))
    , m_json(QStringLiteral("json"), QStringLiteral("--contrast と --contrast-table の結果を JSON で書きます。"))
    , m_csv(QStringLiteral("csv"), QStringLiteral("--contrast-table の結果を CSV で書きます。"))
    , m_newWindow(QStringLiteral("new-window"),
                  QStringLiteral("Tintelo のウィンドウが動いていても、新しいウィンドウを開きます。"))
    , m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("このヘルプを表示します。"))
    , m_version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                QStringLiteral("バージョンを表示します。"))
{
    m_parser.setApplicationDescription(
        QStringLiteral("Web ページの文字色と背景色を選ぶカラーピッカー。引数がなければウィンドウを開きます。\n"
                       "終了コード: 0 成功、1 基準を満たさない・取り消し・取得できない・読めない、2 使い方の誤り。"));
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption *option :
         {&m_pick, &m_format, &m_sample, &m_median, &m_copy, &m_contrast, &m_require, &m_contrastTable,
          &m_json, &m_csv, &m_newWindow, &m_help, &m_version})
        m_parser.addOption(*option);
    m_parser.addPositionalArgument(QStringLiteral("文字色 背景色"),
                                   QStringLiteral("--contrast の二つの色: CSSの色（#2135F8、rgb(…)、oklch(…)、"
                                                  "navy など）。透明度のある色は、文字色は背景色に、背景色は白に重ねます。"),
                                   QStringLiteral("[文字色 背景色]"));
}

QString CommandLine::versionText() { return QStringLiteral("tintelo " TINTELO_VERSION); }

CommandLine::Outcome CommandLine::fail(const QString &why)
{
    m_error = why;
    return Outcome::UsageError;
}

CommandLine::Outcome CommandLine::read(const QStringList &arguments)
{
    m_request = Request{};
    if (!m_parser.parse(arguments))
        return fail(m_parser.errorText());
    if (m_parser.isSet(m_help))
        return Outcome::Help;
    if (m_parser.isSet(m_version))
        return Outcome::Version;

    using Mode = Request::Mode;
    int modes = 0;
    for (const auto &[option, mode] : {std::pair{&m_pick, Mode::Pick}, std::pair{&m_contrast, Mode::Contrast},
                                       std::pair{&m_contrastTable, Mode::ContrastTable}}) {
        if (m_parser.isSet(*option)) {
            m_request.mode = mode;
            ++modes;
        }
    }
    if (modes > 1)
        return fail(QStringLiteral("--pick、--contrast、--contrast-table は一度に一つだけ使えます。"));
    const Mode mode = m_request.mode;

    // Each option with the mode it belongs to: elsewhere it would be ignored unseen.
    const std::pair<const QCommandLineOption *, bool> belongs[] = {
        {&m_format, mode == Mode::Pick},
        {&m_sample, mode == Mode::Pick},
        {&m_median, mode == Mode::Pick},
        {&m_copy, mode == Mode::Pick},
        {&m_require, mode == Mode::Contrast},
        {&m_json, mode == Mode::Contrast || mode == Mode::ContrastTable},
        {&m_csv, mode == Mode::ContrastTable},
        {&m_newWindow, mode == Mode::Window},
    };
    for (const auto &[option, fits] : belongs) {
        if (m_parser.isSet(*option) && !fits)
            return fail(QStringLiteral("--%1 はここでは使えません。").arg(option->names().constLast()));
    }
    for (const QCommandLineOption *single : {&m_format, &m_sample, &m_require, &m_contrastTable}) {
        if (m_parser.values(*single).size() > 1)
            return fail(QStringLiteral("--%1 は一度だけ指定できます。").arg(single->names().constLast()));
    }

    const QStringList positional = m_parser.positionalArguments();
    const qsizetype wanted = mode == Mode::Contrast ? 2 : 0;
    if (positional.size() != wanted) {
        if (mode == Mode::Contrast)
            return fail(QStringLiteral("--contrast には文字色と背景色の二つの色が要ります。"));
        return fail(QStringLiteral("余分な引数です: %1").arg(positional.value(0)));
    }

    switch (mode) {
    case Mode::Window:
        m_request.newWindow = m_parser.isSet(m_newWindow);
        break;
    case Mode::Pick:
        if (m_parser.isSet(m_format)) {
            const QString name = m_parser.value(m_format);
            const auto *it = std::find_if(std::begin(kPickFormats), std::end(kPickFormats),
                                          [&name](const PickFormatName &f) { return name == QLatin1String(f.name); });
            if (it == std::end(kPickFormats))
                return fail(QStringLiteral("--format は %1 のどれかです: %2").arg(listed(pickFormatNames()), name));
            m_request.format = it->format;
        }
        if (m_parser.isSet(m_sample)) {
            const QString text = m_parser.value(m_sample);
            const auto *it = std::find_if(core::kSampleSizes.begin(), core::kSampleSizes.end(),
                                          [&text](int size) { return text == QString::number(size); });
            if (it == core::kSampleSizes.end())
                return fail(QStringLiteral("--sample は 1、3、5、11 のどれかです: %1").arg(text));
            m_request.sampling.size = *it;
        }
        if (m_parser.isSet(m_median))
            m_request.sampling.method = core::SampleMethod::Median;
        m_request.copy = m_parser.isSet(m_copy);
        break;
    case Mode::Contrast:
        m_request.text = positional.at(0);
        m_request.background = positional.at(1);
        if (m_parser.isSet(m_require)) {
            const QString name = m_parser.value(m_require);
            const auto *it = std::find_if(std::begin(kContrastLevels), std::end(kContrastLevels),
                                          [&name](const ContrastLevel &l) { return name == QLatin1String(l.name); });
            if (it == std::end(kContrastLevels))
                return fail(QStringLiteral("--require は %1 のどれかです: %2").arg(listed(levelNames()), name));
            m_request.require = *it;
        }
        break;
    case Mode::ContrastTable:
        m_request.palette = m_parser.value(m_contrastTable);
        if (m_request.palette.isEmpty())
            return fail(QStringLiteral("--contrast-table にはパレットファイルが要ります。"));
        break;
    }
    if (m_parser.isSet(m_json) && m_parser.isSet(m_csv))
        return fail(QStringLiteral("--json と --csv は一度に一つだけ使えます。"));
    if (m_parser.isSet(m_json))
        m_request.output = Request::Output::Json;
    else if (m_parser.isSet(m_csv))
        m_request.output = Request::Output::Csv;
    return Outcome::Run;
}

} // namespace app

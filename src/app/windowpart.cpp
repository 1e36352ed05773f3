#include "app/windowpart.h"

#include <cstdio>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace app {

namespace {

void tell(const QString &why) { std::fprintf(stderr, "tintelo: %s\n", qPrintable(why)); }

// The folder of the running program, links resolved: the build tree's or the
// install's, wherever it was started from.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string file(path, size_t(length));
    return file.substr(0, file.rfind('/'));
}

} // namespace

std::string installedWindowPart(const std::string &folder)
{
    return folder + "/" TINTELO_BIN_TO_MODULE "/" + window::kModuleName;
}

std::string builtWindowPart(const std::string &folder) { return folder + "/" + window::kModuleName; }

int runWindowPart(int argc, char *argv[], const window::Start &start)
{
    const std::string folder = programFolder();
    std::string module = installedWindowPart(folder);
    if (access(module.c_str(), F_OK) != 0 && access(builtWindowPart(folder).c_str(), F_OK) == 0)
        module = builtWindowPart(folder);
    // Lazily, as the program's own links are bound; local, so that its
    // symbols never stand in for the program's.
    void *handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char *error = dlerror();
        tell(QStringLiteral("ウィンドウの部品 %1 を読み込めません: %2")
                 .arg(QString::fromLocal8Bit(module), QString::fromLocal8Bit(error ? error : "")));
        return 1;
    }
    const auto entry = reinterpret_cast<window::Entry>(dlsym(handle, window::kEntryName));
    if (!entry) {
        tell(QStringLiteral("ウィンドウの部品 %1 はこの版のものではありません（%2 がありません）。")
                 .arg(QString::fromLocal8Bit(module), QLatin1String(window::kEntryName)));
        return 1;
    }
    // Never unloaded: its objects live until the program ends.
    return entry(&argc, argv, &start);
}

} // namespace app

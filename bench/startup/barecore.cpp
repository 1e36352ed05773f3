// The yardstick for a check that needs no display: a bare QCoreApplication
// that prints one line and ends.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::puts("7.16:1 AA AAA AA-large AAA-large UI");
    return 0;
}

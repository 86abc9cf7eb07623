// Windows has no LD_PRELOAD: the driver comes in as a Qt generic plugin,
// which Qt loads while it starts the program when QT_QPA_GENERIC_PLUGINS
// names it. Loading it registers the driver's start-up function, which Qt
// then calls at once.
//
// Under Wine the program's process can stay on after its application is
// gone, while the libraries are torn down; the driver's work is done by
// then, so it ends the process there, with what it printed.

#include <QCoreApplication>
#include <QGenericPlugin>
#include <cstdio>

#include <windows.h>

namespace {

void endOnceTheApplicationIsGone()
{
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 0); // past the libraries' own ends
}

} // namespace

class DrivePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "drive_generic_plugin.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        qAddPostRoutine(endOnceTheApplicationIsGone);
        return new QObject(this);
    }
};

#include "drive_generic_plugin.moc"

// Windows has no LD_PRELOAD: the driver comes in as a Qt generic plugin,
// which Qt loads while it starts the program when QT_QPA_GENERIC_PLUGINS
// names it. Loading it registers the driver's start-up function, which Qt
// then calls at once.

#include <QGenericPlugin>

class DrivePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "drive_generic_plugin.json")

public:
    QObject *create(const QString &, const QString &) override { return new QObject(this); }
};

#include "drive_generic_plugin.moc"

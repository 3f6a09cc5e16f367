#pragma once
// Window tests run in the folder with the pictures and keep their settings in a folder of
// their own, never in the user's.
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

inline QString UseTestFolders() {
    static QTemporaryDir config, data;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // No installed pictures from this machine take part in a test.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    QDir::setCurrent(QStringLiteral(TRIGOLO_RESOURCES_DIR));
    return config.path();
}

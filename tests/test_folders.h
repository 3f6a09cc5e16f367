#pragma once
// Window tests run in the folder with the pictures and keep their settings in a folder of
// their own, never in the user's.
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

inline QString UseTestFolders() {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QDir::setCurrent(QStringLiteral(TRIGOLO_RESOURCES_DIR));
    return config.path();
}

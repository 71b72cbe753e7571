#include "program_layout.h"

#include <QCoreApplication>
#include <QDir>

namespace zavrin::host {

ProgramLayout ProgramLayout::around(const QString &programDir)
{
    const QDir dir(programDir);
    // Where the install rules put App's libraries, the audio plugin and, in qml, the QML modules.
    const QString privateLibDir = dir.absoluteFilePath(QStringLiteral(ZAVRIN_BIN_TO_PRIVATE_LIBDIR));
    if (QDir(privateLibDir).exists()) {
        return {QDir::cleanPath(privateLibDir + QStringLiteral("/qml")),
                QDir::cleanPath(privateLibDir + QStringLiteral("/libzavrin_audio_plugin.so"))};
    }
    return {QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../qml"))),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("libzavrin_audio_plugin.so")))};
}

ProgramLayout ProgramLayout::ofThisProgram()
{
    return around(QCoreApplication::applicationDirPath());
}

} // namespace zavrin::host

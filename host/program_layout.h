#pragma once

#include <QString>

namespace zavrin::host {

// Where the program finds what it loads at run time: App's QML modules and the audio plugin.
// Installed, both sit under lib/zavrin beside the program's bin folder, where its run path
// finds App's libraries too, so an unpacked tree runs wherever it lies. In the build tree the
// audio plugin is beside the program and the QML modules are in the build's qml folder.
struct ProgramLayout {
    QString qmlImportPath;
    QString audioPluginPath;

    // The layout around a program in programDir: the installed one when its private library
    // folder is there, the build tree's otherwise.
    static ProgramLayout around(const QString &programDir);
    // Around the running program.
    static ProgramLayout ofThisProgram();
};

} // namespace zavrin::host

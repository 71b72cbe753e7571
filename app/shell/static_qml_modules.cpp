// App's own QML modules are static libraries linked into App; the engine finds their types
// only once their plugins are registered here. A new destination adds its line.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CodeTablePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_TranslatorPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_PracticePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CoursePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_LearnPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyerPlugin)

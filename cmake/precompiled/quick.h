// What units of the QML side include on top of the core set: Qt GUI, QML and Quick.
#pragma once

#include "core.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

/*
 * Answers by the name of the Qt platform plugin in use, so the application object has to exist
 * before these are asked.
 */
#include "WindowSystem.h"

#include "SwayIpc.h"

#include <QGuiApplication>

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool OnSway() {
    return OnWayland() && SwaySocketPath() != nullptr;
}

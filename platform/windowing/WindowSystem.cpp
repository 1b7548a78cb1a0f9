#include "WindowSystem.h"

#include <QGuiApplication>

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

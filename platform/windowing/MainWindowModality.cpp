/*
 * Makes a window non-modal on Wayland; on other platforms its modality stays unchanged.
 */
#include "MainWindowModality.h"

#include <QGuiApplication>
#include <QWindow>

void ShowAsOrdinaryWindow(QWindow* window) {
    if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    window->setModality(Qt::NonModal);
}

/*
 * Clears a window's modality on Wayland; a null window is ignored.
 */
#include "MainWindowModality.h"

#include "WindowSystem.h"

#include <QWindow>

void ShowAsOrdinaryWindow(QWindow* window) {
    if (!window || !OnWayland())
        return;
    window->setModality(Qt::NonModal);
}

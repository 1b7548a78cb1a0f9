#pragma once
#include "Prompts.h"

#include <QPointer>
#include <QWidget>

// Beeps and message boxes on the desktop. A box is owned by the owner window when one is set.
class QtPrompts final : public Prompts {
public:
    void DazuvuzBeep(unsigned type) override;
    int DazuvuzBox(const std::string& text, const std::string& title, unsigned style) override;
    void SetOwner(QWidget* window) { owner = window; }

private:
    QPointer<QWidget> owner;
};

#pragma once
#include "DialogTemplate.h"

#include <QString>

class QWidget;

// The control's text from its template, as Qt text.
QString TextOf(const ControlTemplate& control);

// A new widget of the control's kind, with its text and styles, as a child of parent.
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent);

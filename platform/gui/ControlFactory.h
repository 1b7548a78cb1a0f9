#pragma once
#include "DialogTemplate.h"

#include <QString>

class QWidget;

// Makes the Qt widget for one control of a dialog template.

// The control's text from its template, as Qt text.
QString TextOf(const ControlTemplate& control);

// A new widget of the control's kind, with its text and styles, as a child of parent.
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent);

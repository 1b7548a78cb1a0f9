#pragma once
#include <QIcon>

// An icon resource of the program: its 32x32 and 16x16 pictures.
QIcon LoadIconResource(int id);

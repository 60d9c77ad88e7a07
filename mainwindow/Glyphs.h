// The tool bar glyphs and the window icon, drawn by the program.
#pragma once

#include <QIcon>

#include "ImageList.h"

// The seven glyphs of the main tool bar: open, save, copy, paste, options, scan, info.
void AddMainToolBarGlyphs(controls::ImageList& list);
// The ten glyphs of the image tool bar: remove area (usable, unusable), lock (unlocked,
// locked), then origin, X1 and Y1 marking, each followed by its unusable form.
void AddImageToolBarGlyphs(controls::ImageList& list);
// The 32 by 32 window icon.
QIcon WindowIcon();

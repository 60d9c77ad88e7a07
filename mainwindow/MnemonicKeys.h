// Alt+letter in the main window. Qt treats a letter marked in a menu-bar caption and in a
// shown button's caption as an ambiguous shortcut and only moves the focus; here the button in
// view wins and is clicked, as the user would click it. Letters no shown button claims go to
// Qt as ever (the menu bar opens its menu).
#pragma once

class QWidget;

// Routes the Alt+letter keys of window; the router lives as long as the window.
void InstallMnemonicKeys(QWidget* window);

// SPDX-License-Identifier: MIT
// Help ▸ User's guide and Help ▸ About. The guide is the user's part of the README, built
// into the program (resource :/guide/guide.md with its pictures) so it is there wherever the
// program is installed.
#pragma once

class QWidget;

namespace app::window {

// A window showing the guide; the caller owns it (a child of `parent`).
QWidget* createGuideWindow(QWidget* parent);
void showAbout(QWidget* parent);

}  // namespace app::window

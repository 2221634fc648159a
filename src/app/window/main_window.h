// SPDX-License-Identifier: MIT
// The main window Form1 on the desktop. It shows the form model and hands every user event
// to the model's entry point (events.h); after each event sync() copies the model back into
// the widgets and repaints the damaged parts of the pictures. It holds no state of its own.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QMainWindow>

#include "app/form.h"

class QAction;
class QLabel;
class QLineEdit;
class QCheckBox;
class QMenu;
class QPushButton;
class QScrollBar;

namespace app::window {

class PictureWidget;
struct ControlDef;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Form& form);

    // Shows the model: texts, check states, visibility, menu check marks, stepper and scroll
    // bar positions, the readout, the pictures' places, stacking and damage. Closes the window
    // when the model asks to quit.
    void sync();
    // Shows a menu of the table as a pop-up at the pointer; the entry chosen, if any. The
    // caller runs it: the pop-up itself triggers nothing.
    std::optional<MenuId> popupMenu(MenuId menu);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCentralArea();
    void createPictureLayer();
    void createControls();
    QWidget* createControl(const ControlDef& def);
    QWidget* createTextBox(TextId id);
    QWidget* createCheckBox(CheckId id, const ControlDef& def);
    QWidget* createButton(ButtonId id, const ControlDef& def);
    QWidget* createStepper(int index);
    QWidget* createScrollBar(ScrollId id, Qt::Orientation orientation);
    QWidget* createLabel(const ControlDef& def);
    void createMenus();
    void createPictures();
    void createStatusBar();

    void onMenuTriggered(QAction* action);
    void syncControls();
    void syncMenus();
    void syncPictures();
    void followPictures(const std::vector<std::unique_ptr<surface::Surface>>& surfaces, bool qk,
                        std::vector<PictureWidget*>& widgets);
    void restackPictures();

    Form& m_form;
    QWidget* m_central = nullptr;
    // The pictures' parent, below every control: pictures stack among themselves only.
    QWidget* m_pictureLayer = nullptr;
    std::array<QLineEdit*, kTextCount> m_texts{};
    std::array<QCheckBox*, 2> m_checks{};
    std::array<QPushButton*, 2> m_buttons{};
    std::array<QScrollBar*, kStepperCount> m_steppers{};
    std::array<QScrollBar*, 2> m_scrollBars{};
    QLabel* m_label4 = nullptr;
    std::array<QMenu*, kMenuCount> m_menus{};      // menu titles
    std::array<QAction*, kMenuCount> m_actions{};  // entries, and titles' menu actions
    std::vector<PictureWidget*> m_pics;
    std::vector<PictureWidget*> m_picsLg;
    std::vector<PictureWidget*> m_stacking;  // back to front, as last applied
};

}  // namespace app::window

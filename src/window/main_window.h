// SPDX-License-Identifier: MIT
// The main window Form1 on the desktop: the controls bar on top, the image area with its
// scroll bars, and beside it the side panel with the q-k diagram's home place, the results
// and the speed-colour legend. It shows the form model and hands every user event to the
// model's entry point (events.h); after each event sync() copies the model back into the
// widgets and repaints the damaged parts of the pictures. It holds no state of its own.
//
// The form places controls and pictures in window units; laid out that way the scroll bars
// covered the lane image and a diagram covered the zoom view. Here Qt lays the controls out,
// the lane images scroll in the image area (app/image_view.h), and the q-k diagrams sit at a
// home place beside it, from which they can be dragged about the window and put back.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QMainWindow>

#include "app/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace app::window {

class ImageArea;
class LogWindow;
class NewellWindow;
class PictureWidget;
class ResultsPanel;
struct ControlDef;
enum class ControlGroup;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Form& form);

    // Shows the model: texts, check states, visibility, menu check marks, stepper positions,
    // the view, the results, the title, the pictures' places, stacking and damage. Closes
    // the window when the model asks to quit.
    void sync();
    // Shows a menu of the table as a pop-up at the pointer; the entry chosen, if any. The
    // caller runs it: the pop-up itself triggers nothing.
    std::optional<MenuId> popupMenu(MenuId menu);
    // Opens or raises the measurement log, the guide or the About box.
    void showWindow(UiWindow which);

    // The parts a test drives.
    ImageArea* imageArea() const { return m_imageArea; }
    PictureWidget* laneWidget(int slot) const;
    PictureWidget* diagramWidget(int slot) const;
    QWidget* diagramHome() const { return m_diagramHome; }
    LogWindow* logWindow() const { return m_log; }
    NewellWindow* newellWindow() const { return m_newell; }
    QAction* action(MenuId id) const { return m_actions[static_cast<int>(id)]; }
    QMenu* recentMenu() const { return m_recent; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCentralArea();
    QWidget* createControlsBar();
    QWidget* createSidePanel();
    QWidget* createGroup(ControlGroup group);
    QWidget* createControl(const ControlDef& def, QWidget* parent);
    QWidget* createTextBox(TextId id, QWidget* parent);
    QWidget* createCheckBox(CheckId id, const ControlDef& def, QWidget* parent);
    QWidget* createButton(ButtonId id, const ControlDef& def, QWidget* parent);
    QScrollBar* createStepper(int index, QWidget* parent);
    QWidget* boxWithStepper(const ControlDef& def, QWidget* parent);
    void createMenus();
    void createRecentMenu();
    void createStatusBar();

    void onMenuTriggered(QAction* action);
    void syncControls();
    void syncLaneSelector();
    void syncMenus();
    void syncPictures();
    void placePictures();
    // Makes a widget for each of the `count` pictures of one kind that has none yet.
    void followPictures(std::size_t count, bool qk, std::vector<PictureWidget*>& widgets);
    void restackPictures();

    Form& m_form;
    QWidget* m_central = nullptr;
    // The image area and the side panel; the q-k diagrams float over it.
    QWidget* m_body = nullptr;
    ImageArea* m_imageArea = nullptr;
    QWidget* m_diagramHome = nullptr;
    ResultsPanel* m_results = nullptr;
    QComboBox* m_laneSelector = nullptr;
    std::array<QLineEdit*, kTextCount> m_texts{};
    std::array<QCheckBox*, 2> m_checks{};
    std::array<QPushButton*, 2> m_buttons{};
    std::array<QScrollBar*, kStepperCount> m_steppers{};
    std::array<QMenu*, kMenuCount> m_menus{};      // menu titles
    std::array<QAction*, kMenuCount> m_actions{};  // entries, and titles' menu actions
    QMenu* m_recent = nullptr;
    LogWindow* m_log = nullptr;
    NewellWindow* m_newell = nullptr;
    QWidget* m_guide = nullptr;
    std::vector<PictureWidget*> m_pics;
    std::vector<PictureWidget*> m_picsLg;
    std::vector<PictureWidget*> m_stacking;  // back to front, as last applied
};

}  // namespace app::window

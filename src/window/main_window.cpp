// SPDX-License-Identifier: MIT
#include "window/main_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "app/image_view.h"
#include "app/lanes.h"
#include "events/events.h"
#include "window/help.h"
#include "window/image_area.h"
#include "window/layout.h"
#include "window/log_window.h"
#include "window/newell_window.h"
#include "window/picture_widget.h"
#include "window/results_panel.h"

namespace app::window {

namespace {

// Builds the main window from the control and menu tables and keeps its widgets equal to the form
// model. A user's action runs a handler that calls one of the model's entry points and then
// sync(), which copies the whole model back into the widgets; no handler changes a widget to show
// its result. The create functions fill arrays indexed by TextId, CheckId, ButtonId, stepper
// number and MenuId, and the sync functions read these without null checks, so every control and
// menu must exist before the first sync(). Writes made by sync() must not count as user input,
// which is why handlers listen to user-only signals or signals are blocked.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// An action carries its MenuId as its data. Actions without data, such as the recent sets and the
// menus' own title actions, fail the conversion and give nothing, and so does a null action from a
// dismissed pop-up. The ok flag is needed because 0 is in the accepted range and is also what a
// failed conversion returns.
std::optional<MenuId> menuIdOf(const QAction* action) {
    bool ok = false;
    const int id = action ? action->data().toInt(&ok) : 0;
    if (!ok || id < 0 || id >= kMenuCount) return std::nullopt;
    return static_cast<MenuId>(id);
}

// Box widths in digits of the window's font, so they grow with it.
int boxChars(TextId id) {
    switch (id) {
        case TextId::Text3:
            return 44;
        case TextId::Text4:
        case TextId::Text5_1:
        case TextId::txtQmax:
        case TextId::txtKj:
            return 5;
        default:
            return 4;
    }
}

// The start size is only a wish: the constructor cuts it to the screen and then raises it to the
// minimum size.
constexpr QSize kStartSize(1274, 752);
constexpr QSize kMinimumSize(960, 600);

}  // namespace

// The order matters: sync() comes last because it touches widgets made by all the create
// functions, and the minimum size is taken after them because minimumSizeHint() depends on their
// layouts.
MainWindow::MainWindow(Form& form) : m_form(form) {
    setWindowTitle(QStringLiteral("Kymolane"));
    createCentralArea();
    createMenus();
    createStatusBar();
    setMinimumSize(kMinimumSize.expandedTo(minimumSizeHint()));
    // The screen limits the start size first and the minimum wins last. With 1024 x 560 available,
    // 1274 x 752 becomes 1024 x 560 and then at least 1024 x 600.
    QSize start = kStartSize;
    if (const QScreen* s = screen()) start = start.boundedTo(s->availableGeometry().size());
    resize(start.expandedTo(minimumSize()));
    sync();
}

void MainWindow::createCentralArea() {
    m_central = new QWidget(this);
    auto* column = new QVBoxLayout(m_central);
    column->setContentsMargins(4, 2, 4, 0);
    column->setSpacing(4);
    column->addWidget(createControlsBar());

    // The image area and the side panel share this widget so that a diagram, as its direct child,
    // can be dragged over both.
    m_body = new QWidget(m_central);
    m_body->setObjectName(QStringLiteral("body"));
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, 0, 0, 0);
    m_imageArea = new ImageArea(m_form, m_body);
    connect(m_imageArea, &ImageArea::eventHandled, this, &MainWindow::sync);
    // Only the image area has a stretch factor, so it takes the extra width when the window grows.
    row->addWidget(m_imageArea, 1);
    row->addWidget(createSidePanel());
    column->addWidget(m_body, 1);
    setCentralWidget(m_central);
}

QWidget* MainWindow::createControlsBar() {
    auto* bar = new QWidget(m_central);
    bar->setObjectName(QStringLiteral("controlsBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (ControlGroup g : {ControlGroup::Scales, ControlGroup::Marks, ControlGroup::StatusLine,
                           ControlGroup::Lanes, ControlGroup::Batches, ControlGroup::Axes})
        row->addWidget(createGroup(g), g == ControlGroup::StatusLine ? 1 : 0);
    // The hidden controls are still created, because syncControls() writes to every text box and
    // stepper. Their box is in no layout and stays hidden itself, so a later setVisible(true) on a
    // control inside it shows nothing.
    createGroup(ControlGroup::Hidden)->hide();
    return bar;
}

// The groups' grids: Scales puts each label left of its box; Marks stacks its check boxes;
// the status line has Text3 over its buttons; the others put each label over its box.
QWidget* MainWindow::createGroup(ControlGroup group) {
    auto* box = new QWidget(m_central);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int col = 0, row = 0;
    // The table's order decides the layout: row and col advance as the entries of this group come
    // by, so a label must stand before the box it belongs to.
    for (const ControlDef& def : controlTable()) {
        if (def.group != group) continue;
        // A text box with a stepper gets both in one grid cell. In the hidden group
        // createControl() makes the stepper as well, but without placing it.
        QWidget* widget = def.stepper >= 0 && group != ControlGroup::Hidden
                              ? boxWithStepper(def, box)
                              : createControl(def, box);
        if (!def.hint.empty()) widget->setToolTip(qs(def.hint));
        switch (group) {
            case ControlGroup::Scales:
                grid->addWidget(widget, row, col);
                // A text box ends its row and anything else moves one column on. Label, box,
                // label, box thus land at (0,0), (0,1), (1,0) and (1,1).
                if (def.kind == ControlKind::TextBox)
                    ++row, col = 0;
                else
                    ++col;
                break;
            case ControlGroup::Marks:
                grid->addWidget(widget, row++, 0);
                break;
            case ControlGroup::StatusLine:
                // Text3 spans the top row and moves the following entries to row 1, so it has to
                // come before them in the table.
                if (def.name == "Text3") {
                    grid->addWidget(widget, 0, 0, 1, 6);
                    row = 1;
                } else {
                    // An empty stretching column before Label3 pushes it and what follows to the
                    // right. If col is 2 here, column 2 stretches and Label3 goes into column 3.
                    if (def.name == "Label3") grid->setColumnStretch(col++, 1);
                    grid->addWidget(widget, row, col++);
                }
                break;
            case ControlGroup::Hidden:
                widget->hide();
                grid->addWidget(widget, 0, col++);
                break;
            default:
                // A label goes into row 0 and leaves col alone, so the next control lands under it
                // in row 1 and only then moves col on.
                grid->addWidget(widget, def.kind == ControlKind::Label ? 0 : 1, col);
                if (def.kind != ControlKind::Label) ++col;
                // The lane selector is not in the table; it takes the column right after Text1(0).
                // syncLaneSelector() relies on it having been made here.
                if (def.name == "Text1(0)") {
                    m_laneSelector = new QComboBox(box);
                    m_laneSelector->setObjectName(QStringLiteral("laneSelector"));
                    m_laneSelector->setToolTip(tr("the lane shown (PgUp, PgDn)"));
                    // activated comes only from the user's choice, not from setCurrentIndex(), so
                    // showing the model's lane does not choose it again. The index passed on
                    // counts from 0, though the entries read from 1.
                    connect(m_laneSelector, &QComboBox::activated, this, [this](int lane) {
                        app::laneChosen(m_form, lane);
                        sync();
                    });
                    grid->addWidget(new QLabel(tr("lane"), box), 0, col);
                    grid->addWidget(m_laneSelector, 1, col++);
                }
                break;
        }
    }
    return box;
}

// def.id is a number within its own kind: the same value means a TextId, a CheckId, a ButtonId or
// a stepper index, so the cast must follow def.kind.
QWidget* MainWindow::createControl(const ControlDef& def, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (def.kind) {
        case ControlKind::TextBox:
            widget = createTextBox(static_cast<TextId>(def.id), parent);
            break;
        case ControlKind::CheckBox:
            widget = createCheckBox(static_cast<CheckId>(def.id), def, parent);
            break;
        case ControlKind::Button:
            widget = createButton(static_cast<ButtonId>(def.id), def, parent);
            break;
        case ControlKind::Stepper:
            widget = createStepper(def.id, parent);
            break;
        case ControlKind::Label:
            widget = new QLabel(qs(def.caption), parent);
            break;
    }
    widget->setObjectName(qs(def.name));
    // Reached for hidden boxes, since visible ones with a stepper go through boxWithStepper(). The
    // stepper must exist all the same, as syncControls() sets the range of each one.
    if (def.stepper >= 0 && def.kind == ControlKind::TextBox) createStepper(def.stepper, parent);
    return widget;
}

// A parameter box with its stepper at its right side.
QWidget* MainWindow::boxWithStepper(const ControlDef& def, QWidget* parent) {
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // createTextBox() is called directly because createControl() would make a second stepper for
    // the same index and put it into m_steppers.
    QWidget* box = createTextBox(static_cast<TextId>(def.id), pair);
    box->setObjectName(qs(def.name));
    QScrollBar* stepper = createStepper(def.stepper, pair);
    stepper->setFixedHeight(box->sizeHint().height());
    row->addWidget(box);
    row->addWidget(stepper);
    return pair;
}

// Only what the user types is an event (textEdited); texts the model sets come back by sync().
QWidget* MainWindow::createTextBox(TextId id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    const int chars = boxChars(id);
    // The width is that many zeros plus 12 pixels for frame and margins. With digits 8 pixels
    // wide, 5 characters give 52 pixels; Text3's 44 give 364, of which it needs only half, 182, as
    // its minimum, and it may grow with the window.
    const int width = edit->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12;
    if (id == TextId::Text3)
        edit->setMinimumWidth(width / 2);
    else
        edit->setFixedWidth(width);
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        // The model may answer with a different text or change other boxes; sync() then shows
        // both. An unchanged text is not written back, so typing is not disturbed.
        app::setText(m_form, id, text.toStdString());
        sync();
    });
    m_texts[static_cast<int>(id)] = edit;
    return edit;
}

QWidget* MainWindow::createCheckBox(CheckId id, const ControlDef& def, QWidget* parent) {
    auto* box = new QCheckBox(qs(def.caption), parent);
    // clicked is sent for the user's click but not for setChecked(), so syncControls() can set the
    // state without calling the model again.
    connect(box, &QCheckBox::clicked, this, [this, id](bool checked) {
        app::setCheck(m_form, id, checked);
        sync();
    });
    m_checks[static_cast<int>(id)] = box;
    return box;
}

QWidget* MainWindow::createButton(ButtonId id, const ControlDef& def, QWidget* parent) {
    auto* button = new QPushButton(qs(def.caption), parent);
    connect(button, &QPushButton::clicked, this, [this, id] {
        app::buttonClick(m_form, id);
        sync();
    });
    m_buttons[static_cast<int>(id)] = button;
    return button;
}

QScrollBar* MainWindow::createStepper(int index, QWidget* parent) {
    auto* stepper = new QScrollBar(Qt::Vertical, parent);
    stepper->setObjectName(QStringLiteral("VScroll1(%1)").arg(index));
    stepper->setPageStep(1);
    stepper->setFixedWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // A dragged thumb counts as one move, at its release.
    stepper->setTracking(false);
    // valueChanged also fires when the program changes the value or when a new range moves it.
    // syncControls() therefore blocks the stepper's signals, or each sync would come back here as
    // a move.
    connect(stepper, &QScrollBar::valueChanged, this, [this, index](int value) {
        app::stepperTo(m_form, index, value);
        sync();
    });
    m_steppers[index] = stepper;
    return stepper;
}

QWidget* MainWindow::createSidePanel() {
    auto* panel = new QWidget(m_body);
    panel->setObjectName(QStringLiteral("sidePanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // An empty placeholder: the layout gives it the place where diagrams rest, while the diagrams
    // themselves are children of m_body and are moved to it by placePictures().
    m_diagramHome = new QWidget(panel);
    m_diagramHome->setObjectName(QStringLiteral("diagramHome"));
    m_diagramHome->installEventFilter(this);
    // The panel is watched too, because when it moves within m_body the home place moves with it
    // without getting a Move event of its own.
    panel->installEventFilter(this);
    column->addWidget(m_diagramHome);

    // The results scroll when the window is too low for them, rather than being cut off.
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    m_results = new ResultsPanel(m_form, inner);
    innerColumn->addWidget(m_results);
    innerColumn->addWidget(new SpeedLegend(inner));
    innerColumn->addStretch(1);
    scroll->setWidget(inner);
    // The horizontal bar is off, so the width has to hold the contents plus the vertical bar;
    // otherwise that bar would cover their right edge when it appears.
    scroll->setMinimumWidth(inner->sizeHint().width() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    column->addWidget(scroll, 1);
    return panel;
}

void MainWindow::createMenus() {
    // A parent menu must stand before its entries in the table, since each entry looks it up in
    // m_menus. Titles have no parent and are stored in both arrays, so syncMenus() can show or
    // hide a whole menu through its menu action.
    for (const MenuDef& def : menuTable()) {
        const int i = static_cast<int>(def.id);
        if (!def.parent) {
            // The context menu is not on the menu bar: it only ever shows as a pop-up.
            QMenu* menu = def.id == MenuId::mnuContext ? new QMenu(qs(def.caption), this)
                                                       : menuBar()->addMenu(qs(def.caption));
            connect(menu, &QMenu::triggered, this, &MainWindow::onMenuTriggered);
            m_menus[i] = menu;
            m_actions[i] = menu->menuAction();
            continue;
        }
        QMenu* menu = m_menus[static_cast<int>(*def.parent)];
        auto* action = new QAction(qs(def.caption), menu);
        // Undo leads its menu, as everywhere; File's later entries go before Exit.
        const bool leads = def.id == MenuId::mnuUndo && !menu->actions().isEmpty();
        // Null until Exit itself has been created. Entries of the File menu that come earlier, and
        // Exit too, are therefore appended, and only later ones are inserted before it.
        QAction* exit = m_actions[static_cast<int>(MenuId::mnuExit)];
        QAction* before = leads                                      ? menu->actions().first()
                          : (*def.parent == MenuId::mnuFile && exit) ? exit
                                                                     : nullptr;
        // A null before means append. For Undo, before is the former first entry; the separator
        // goes before that same entry, which gives Undo, separator, former first entry.
        menu->insertAction(before, action);
        if (leads) menu->insertSeparator(before);
        // menuIdOf() reads this number back when the entry is triggered; without it the entry
        // would be ignored.
        action->setData(i);
        action->setCheckable(def.checkable);
        action->setStatusTip(qs(menuTip(def.id)));
        if (!def.shortcut.empty()) action->setShortcut(QKeySequence(qs(def.shortcut)));
        m_actions[i] = action;
    }
    createRecentMenu();
}

void MainWindow::createRecentMenu() {
    m_recent = new QMenu(tr("Recent &sets"), this);
    m_recent->setObjectName(QStringLiteral("recentSets"));
    // Needs the File menu and its Exit entry, so it runs after the table's loop.
    m_menus[static_cast<int>(MenuId::mnuFile)]->insertMenu(
        m_actions[static_cast<int>(MenuId::mnuExit)], m_recent);
    // The list is built anew at each opening, so the index n that an entry holds matches the order
    // of the sets it was built from. The first set is shown with the number 1 as its access key
    // and passed on as 0.
    connect(m_recent, &QMenu::aboutToShow, this, [this] {
        m_recent->clear();
        const auto sets = app::recentSets(m_form);
        for (std::size_t n = 0; n < sets.size(); ++n) {
            QAction* entry =
                m_recent->addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(qs(sets[n].string())));
            connect(entry, &QAction::triggered, this, [this, n] {
                app::recentSetChosen(m_form, static_cast<int>(n));
                sync();
            });
        }
        // A disabled entry tells the user that the list is empty, where an empty menu would show
        // nothing useful.
        if (sets.empty()) m_recent->addAction(tr("(none yet)"))->setEnabled(false);
    });
}

void MainWindow::createStatusBar() {
    // The first call of statusBar() creates the bar, where Qt shows the status tips set in
    // createMenus().
    statusBar();
}

// Connected to the menus rather than to each action. A menu also reports what is triggered in its
// submenus, so a recent set arrives here as well; it has no id and is left to its own handler.
void MainWindow::onMenuTriggered(QAction* action) {
    const std::optional<MenuId> id = menuIdOf(action);
    if (!id) return;
    app::menuClick(m_form, *id);
    sync();
}

std::optional<MenuId> MainWindow::popupMenu(MenuId menu) {
    QMenu* popup = m_menus[static_cast<int>(menu)];
    if (!popup) return std::nullopt;
    // The check marks and visible entries are brought up to date before the menu opens.
    syncMenus();
    // Keeps the menu's triggered signal from reaching onMenuTriggered(), which would run the entry
    // a second time besides the caller. The block lasts until exec() has returned.
    const QSignalBlocker quiet(popup);
    return menuIdOf(popup->exec(QCursor::pos()));
}

// Each window but the About box is created at its first use and reused afterwards. The log and the
// Newell window are refreshed before they are shown, so they open with current data; the About box
// returns early because there is no window left to raise.
void MainWindow::showWindow(UiWindow which) {
    QWidget* shown = nullptr;
    switch (which) {
        case UiWindow::MeasurementLog:
            if (!m_log) m_log = new LogWindow(m_form, this);
            m_log->refresh();
            shown = m_log;
            break;
        case UiWindow::NewellShifts:
            if (!m_newell) m_newell = new NewellWindow(m_form, this);
            m_newell->refresh();
            shown = m_newell;
            break;
        case UiWindow::Guide:
            if (!m_guide) m_guide = createGuideWindow(this);
            shown = m_guide;
            break;
        case UiWindow::About:
            showAbout(this);
            return;
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}

PictureWidget* MainWindow::laneWidget(int slot) const {
    // A slot that has no widget yet, or a negative one, gives null instead of reading past the
    // vector.
    return slot >= 0 && slot < static_cast<int>(m_pics.size()) ? m_pics[slot] : nullptr;
}

PictureWidget* MainWindow::diagramWidget(int slot) const {
    return slot >= 0 && slot < static_cast<int>(m_picsLg.size()) ? m_picsLg[slot] : nullptr;
}

void MainWindow::sync() {
    syncControls();
    syncLaneSelector();
    syncMenus();
    syncPictures();
    m_imageArea->sync();
    m_results->sync();
    const QString title = qs(app::windowTitle(m_form));
    if (windowTitle() != title) setWindowTitle(title);
    // Comes last, after all widgets show the final state. close() leads to closeEvent(), which
    // reads the same flag to leave out the unload.
    if (m_form.quitRequested) close();
}

void MainWindow::syncControls() {
    for (int i = 0; i < kTextCount; ++i) {
        const TextBox& box = m_form.texts[i];
        const QString text = QString::fromStdString(box.text);
        // Only a real change is written, so the cursor stays where the user types.
        if (m_texts[i]->text() != text) {
            m_texts[i]->setText(text);
            // The status line's readouts start with what matters: keep their start in view.
            if (static_cast<TextId>(i) == TextId::Text3 && !m_texts[i]->hasFocus()) {
                m_texts[i]->setCursorPosition(0);
                m_texts[i]->setToolTip(text);
            }
        }
        // Visibility is set even when the text is unchanged, since the model can change one
        // without the other.
        m_texts[i]->setVisible(box.visible);
    }
    m_checks[static_cast<int>(CheckId::Check1)]->setChecked(m_form.Check1.checked);
    m_checks[static_cast<int>(CheckId::Check3)]->setChecked(m_form.Check3.checked);
    m_buttons[static_cast<int>(ButtonId::Command1)]->setVisible(m_form.Command1.visible);
    m_buttons[static_cast<int>(ButtonId::Command2)]->setVisible(m_form.Command2.visible);
    for (int i = 0; i < kStepperCount; ++i) {
        const Stepper& s = m_form.VScroll1[i];
        // Both setRange() and setValue() can emit valueChanged. The range goes first because a
        // scroll bar clamps its value: with an old maximum of 10, a value of 50 would be cut to 10
        // before the new range arrived.
        const QSignalBlocker quiet(m_steppers[i]);
        m_steppers[i]->setRange(s.min, s.max);
        m_steppers[i]->setValue(s.value);
        // A stepper is shown only together with the parameter box it belongs to; an index without
        // a box keeps it hidden.
        const std::optional<TextId> box = text1(i);
        m_steppers[i]->setVisible(box && m_form.text(*box).visible);
    }
}

void MainWindow::syncLaneSelector() {
    const QSignalBlocker quiet(m_laneSelector);
    // A negative count is treated as no lanes. The entries are rebuilt only when the count
    // differs, because their texts depend on nothing else.
    const int lanes = std::max(0, m_form.ML);
    if (m_laneSelector->count() != lanes) {
        m_laneSelector->clear();
        for (int i = 1; i <= lanes; ++i) m_laneSelector->addItem(QString::number(i));
    }
    const int shown = m_form.ActivePic;
    // With 3 lanes and ActivePic 1 the entry "2" is shown. An ActivePic outside the lanes selects
    // nothing.
    m_laneSelector->setCurrentIndex(shown >= 0 && shown < lanes ? shown : -1);
}

void MainWindow::syncMenus() {
    for (const MenuDef& def : menuTable()) {
        QAction* action = m_actions[static_cast<int>(def.id)];
        const MenuEntry& entry = m_form.menu(def.id);
        // setChecked() does not emit triggered, so showing a check mark runs no command.
        if (def.checkable) action->setChecked(entry.checked);
        action->setVisible(entry.visible);
    }
}

void MainWindow::syncPictures() {
    // Widgets are made first, then placed, then stacked, so a new picture has its place and its
    // depth within the same sync.
    followPictures(m_form.pic.size(), false, m_pics);
    followPictures(m_form.picLg.size(), true, m_picsLg);
    placePictures();
    restackPictures();
}

// Widgets are only added. The index of a widget is its slot number, which its PicRef keeps, so
// entries must not be removed or reordered; a smaller count leaves the existing widgets in place.
void MainWindow::followPictures(std::size_t count, bool qk, std::vector<PictureWidget*>& widgets) {
    QWidget* parent = qk ? m_body : m_imageArea->viewport();
    while (widgets.size() < count) {
        auto* widget =
            new PictureWidget(m_form, PicRef{qk, static_cast<int>(widgets.size())}, parent);
        widget->setObjectName(
            QStringLiteral("%1(%2)").arg(qk ? "picLg" : "pic").arg(widgets.size()));
        connect(widget, &PictureWidget::eventHandled, this, &MainWindow::sync);
        // The wheel over a lane image scrolls the image area, also when it is sent straight
        // to the picture (which does not pass it on).
        if (!qk) widget->installEventFilter(m_imageArea);
        widgets.push_back(widget);
    }
}

// Lane images at the view's place in the image area; diagrams at their home place beside it,
// moved as far as their drags took them within the room the image area and the side panel
// give.
void MainWindow::placePictures() {
    // Scrolling the view right or down moves the images left or up, hence the minus signs.
    const QPoint lanes(-viewCol(m_form), -viewRow(m_form));
    for (PictureWidget* w : m_pics) w->follow(lanes);

    // The home place takes the size of the active lane's diagram, the surface's size divided by
    // 15: 3615 x 3015 gives 241 x 201. Without such a surface that same size is the default, so
    // the panel does not collapse.
    const surface::Surface* active = app::surfaceOf(m_form, PicRef{true, m_form.ActivePic});
    const QSize diagram = active ? QSize(static_cast<int>(active->width() / 15),
                                         static_cast<int>(active->height() / 15))
                                 : QSize(241, 201);
    // The test also ends a loop: setFixedSize() can cause a Resize event, on which eventFilter()
    // calls this function again, and by then the size matches.
    if (m_diagramHome->size() != diagram) {
        m_diagramHome->setFixedSize(diagram);
        m_diagramHome->parentWidget()->setMinimumWidth(diagram.width());
    }
    const QPoint home = m_diagramHome->mapTo(m_body, QPoint(0, 0));
    // The room is the range of offsets that keeps a diagram within m_body. With the home at x =
    // 900, a body 1200 wide and a diagram 241 wide, it runs from -900 to 59. It depends on the
    // size set above and is given to the model before the offsets are read.
    app::setDiagramRoom(m_form, -home.x(), m_body->width() - diagram.width() - home.x(), -home.y(),
                        m_body->height() - diagram.height() - home.y());
    for (PictureWidget* w : m_picsLg) {
        const PixelOffset o = diagramOffset(m_form, w->ref().index);
        w->follow(home + QPoint(o.dx, o.dy));
    }
}

// Raising a widget repaints it, so the order is applied only when it changed.
void MainWindow::restackPictures() {
    std::vector<PictureWidget*> order = m_pics;
    order.insert(order.end(), m_picsLg.begin(), m_picsLg.end());
    // A picture without a surface counts as depth 0.
    auto zOf = [this](const PictureWidget* w) {
        const surface::Surface* s = app::surfaceOf(m_form, w->ref());
        return s ? s->zOrder() : 0L;
    };
    // Back to front by depth. The stable sort leaves equal depths in their starting order, lanes
    // before diagrams and lower slots first, so ties do not swap from one sync to the next.
    std::stable_sort(
        order.begin(), order.end(),
        [&](const PictureWidget* a, const PictureWidget* b) { return zOf(a) < zOf(b); });
    if (order == m_stacking) return;
    // Each raise() puts a widget on top of its siblings, so the last in the order ends up in
    // front. Lanes and diagrams have different parents, so the order holds within each kind, and
    // diagrams lie over the image area.
    for (PictureWidget* widget : order) widget->raise();
    m_stacking = std::move(order);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // File/Exit has already closed every file; only a closed window unloads the form.
    if (!m_form.quitRequested) app::formUnload(m_form);
    if (m_log) m_log->close();
    if (m_newell) m_newell->close();
    if (m_guide) m_guide->close();
    event->accept();
}

// The diagrams' home moves with the layout (a new window size, a new diagram size).
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool home = watched == m_diagramHome || watched == m_diagramHome->parentWidget();
    if (home && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placePictures();
    }
    // The event is passed on, so the watched widgets still handle their own moves and resizes.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace app::window

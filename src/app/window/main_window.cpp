// SPDX-License-Identifier: MIT
#include "app/window/main_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

#include "app/events.h"
#include "app/window/layout.h"
#include "app/window/picture_widget.h"

namespace app::window {

namespace {

// A string_view need not end in a null character, so its size is passed along.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Position and size are rounded separately: a box at left 8280 with height 285 comes to pixel 552
// and 19 pixels high.
QRect toPixels(const Place& p) {
    return QRect(window::toPixels(p.left), window::toPixels(p.top), window::toPixels(p.width),
                 window::toPixels(p.height));
}

// The readout separates its lines with carriage returns.
QString readoutText(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    // Pairs must go first: if single carriage returns were replaced before them, each pair would
    // turn into two line feeds and leave an empty line in the readout.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// For captions longer than their place: check box captions beside the indicator, and the four
// readout lines, which must stay clear of HScroll3 across the readout's lower edge.
void setSmallerFont(QWidget* widget) {
    // Starting from the widget's own font keeps the condensed face it inherits from m_central;
    // only the size drops, from 8 to 7 points.
    QFont font = widget->font();
    font.setPointSizeF(7);
    widget->setFont(font);
}

std::optional<MenuId> menuIdOf(const QAction* action) {
    bool ok = false;
    // ok stays false for a null action, which is what a dismissed pop-up returns, and for an
    // action without data, such as a menu title. Both come out as no entry, not as entry 0.
    const int id = action ? action->data().toInt(&ok) : 0;
    if (!ok || id < 0 || id >= kMenuCount) return std::nullopt;
    return static_cast<MenuId>(id);
}

}  // namespace

// The order of the steps matters. The picture layer needs the central widget, and sync()
// dereferences the text boxes, steppers, menu actions and the other widgets without testing them,
// so it runs only after all of them exist.
MainWindow::MainWindow(Form& form) : m_form(form) {
    setWindowTitle(QStringLiteral("Kymolane"));
    createCentralArea();
    createPictureLayer();
    createControls();
    createMenus();
    createPictures();
    createStatusBar();
    resize(window::toPixels(m_form.formWidth), window::toPixels(m_form.formHeight));
    sync();
}

void MainWindow::createCentralArea() {
    m_central = new QWidget(this);
    // The places were laid out for a small, narrow sans serif: captions fit them in a
    // condensed 8-point face.
    QFont small = m_central->font();
    small.setPointSize(8);
    small.setStretch(QFont::Condensed);
    m_central->setFont(small);
    // The main window sizes the central widget itself, so the filter is how this class learns of a
    // new size and passes it on to the picture layer.
    m_central->installEventFilter(this);
    setCentralWidget(m_central);
}

void MainWindow::createPictureLayer() {
    // Created before the controls, so every control stays in front of every picture.
    m_pictureLayer = new QWidget(m_central);
    // No layout manages the layer. Its size is set here once and afterwards by eventFilter().
    m_pictureLayer->setGeometry(m_central->rect());
}

void MainWindow::createControls() {
    for (const ControlDef& def : controlTable()) {
        QWidget* widget = createControl(def);
        widget->setObjectName(qs(def.name));
        widget->setGeometry(toPixels(def.place));
        if (!def.hint.empty()) widget->setToolTip(qs(def.hint));
    }
}

QWidget* MainWindow::createControl(const ControlDef& def) {
    // def.id means something else for each kind, so it is cast only inside the matching case. The
    // two scroll bars name their ScrollId directly, and a label, whose id is -1, leaves the switch
    // and is created below it.
    switch (def.kind) {
        case ControlKind::TextBox:
            return createTextBox(static_cast<TextId>(def.id));
        case ControlKind::CheckBox:
            return createCheckBox(static_cast<CheckId>(def.id), def);
        case ControlKind::Button:
            return createButton(static_cast<ButtonId>(def.id), def);
        case ControlKind::Stepper:
            return createStepper(def.id);
        case ControlKind::HScrollBar:
            return createScrollBar(ScrollId::HScroll3, Qt::Horizontal);
        case ControlKind::VScrollBar:
            return createScrollBar(ScrollId::VScroll4, Qt::Vertical);
        case ControlKind::Label:
            break;
    }
    return createLabel(def);
}

// Only what the user types is an event (textEdited); texts the model sets come back by sync().
QWidget* MainWindow::createTextBox(TextId id) {
    auto* edit = new QLineEdit(m_central);
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        app::setText(m_form, id, text.toStdString());
        sync();
    });
    m_texts[static_cast<int>(id)] = edit;
    return edit;
}

QWidget* MainWindow::createCheckBox(CheckId id, const ControlDef& def) {
    auto* box = new QCheckBox(qs(def.caption), m_central);
    setSmallerFont(box);
    // clicked comes from the user only, unlike toggled, which setChecked() also emits. That lets
    // syncControls() set the box without starting another event.
    connect(box, &QCheckBox::clicked, this, [this, id](bool checked) {
        app::setCheck(m_form, id, checked);
        sync();
    });
    m_checks[static_cast<int>(id)] = box;
    return box;
}

QWidget* MainWindow::createButton(ButtonId id, const ControlDef& def) {
    auto* button = new QPushButton(qs(def.caption), m_central);
    connect(button, &QPushButton::clicked, this, [this, id] {
        app::buttonClick(m_form, id);
        sync();
    });
    m_buttons[static_cast<int>(id)] = button;
    return button;
}

QWidget* MainWindow::createStepper(int index) {
    auto* stepper = new QScrollBar(Qt::Vertical, m_central);
    // A click beside the thumb then moves by one, just as the arrows do.
    stepper->setPageStep(1);
    // A dragged thumb counts as one move, at its release.
    stepper->setTracking(false);
    // valueChanged is also emitted when code sets the value, so syncControls() blocks the
    // stepper's signals while it writes the model's value back.
    connect(stepper, &QScrollBar::valueChanged, this, [this, index](int value) {
        app::stepperTo(m_form, index, value);
        sync();
    });
    m_steppers[index] = stepper;
    return stepper;
}

QWidget* MainWindow::createScrollBar(ScrollId id, Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, m_central);
    // Tracking stays on here, unlike for the steppers, so the model follows the thumb while it is
    // being dragged.
    connect(bar, &QScrollBar::valueChanged, this, [this, id](int value) {
        app::scrollTo(m_form, id, value);
        sync();
    });
    m_scrollBars[static_cast<int>(id)] = bar;
    return bar;
}

QWidget* MainWindow::createLabel(const ControlDef& def) {
    auto* label = new QLabel(qs(def.caption), m_central);
    label->setWordWrap(def.wordWrap);
    // alignRight takes precedence over wordWrap. Wrapped captions sit at the bottom of their
    // place, next to the box they name below them.
    label->setAlignment(def.alignRight ? Qt::AlignRight | Qt::AlignVCenter
                        : def.wordWrap ? Qt::AlignLeft | Qt::AlignBottom
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    // The readout has several lines and starts at the top. Its pointer is kept because
    // syncControls() rewrites the text.
    if (def.name == "Label4") {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setSmallerFont(label);
        m_label4 = label;
    }
    return label;
}

void MainWindow::createMenus() {
    // A title has to come before its entries in the table: an entry is added through m_menus of
    // its parent, which is still null until the title's turn.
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
        QAction* action = m_menus[static_cast<int>(*def.parent)]->addAction(qs(def.caption));
        // The number stored here is what menuIdOf() reads back when the entry is chosen.
        action->setData(i);
        action->setCheckable(def.checkable);
        if (!def.shortcut.empty()) action->setShortcut(QKeySequence(qs(def.shortcut)));
        m_actions[i] = action;
    }
}

void MainWindow::createPictures() {
    syncPictures();
}

void MainWindow::createStatusBar() {
    statusBar();
}

void MainWindow::onMenuTriggered(QAction* action) {
    const std::optional<MenuId> id = menuIdOf(action);
    if (!id) return;
    app::menuClick(m_form, *id);
    sync();
}

std::optional<MenuId> MainWindow::popupMenu(MenuId menu) {
    QMenu* popup = m_menus[static_cast<int>(menu)];
    if (!popup) return std::nullopt;
    // Check marks and visibility are brought up to date before the menu opens.
    syncMenus();
    // exec() would also make the menu emit triggered, and onMenuTriggered() would run the entry
    // once more in addition to the caller.
    const QSignalBlocker quiet(popup);
    return menuIdOf(popup->exec(QCursor::pos()));
}

void MainWindow::sync() {
    syncControls();
    syncMenus();
    syncPictures();
    // Closing comes last, after the widgets have been updated. closeEvent() sees the same flag and
    // does not unload the form again.
    if (m_form.quitRequested) close();
}

void MainWindow::syncControls() {
    for (int i = 0; i < kTextCount; ++i) {
        const TextBox& box = m_form.texts[i];
        const QString text = QString::fromStdString(box.text);
        // Only a real change is written, so the cursor stays where the user types.
        if (m_texts[i]->text() != text) m_texts[i]->setText(text);
        m_texts[i]->setVisible(box.visible);
    }
    m_checks[static_cast<int>(CheckId::Check1)]->setChecked(m_form.Check1.checked);
    m_checks[static_cast<int>(CheckId::Check3)]->setChecked(m_form.Check3.checked);
    m_buttons[static_cast<int>(ButtonId::Command1)]->setVisible(m_form.Command1.visible);
    m_buttons[static_cast<int>(ButtonId::Command2)]->setVisible(m_form.Command2.visible);
    for (int i = 0; i < kStepperCount; ++i) {
        const Stepper& s = m_form.VScroll1[i];
        const QSignalBlocker quiet(m_steppers[i]);
        // The range is set before the value because a scroll bar clamps its value to the current
        // range: with 0..10 still in force, a value of 50 would end up as 10.
        m_steppers[i]->setRange(s.min, s.max);
        m_steppers[i]->setValue(s.value);
        // A stepper shows only together with its text box; one without a box, such as stepper 4,
        // stays hidden.
        const std::optional<TextId> box = text1(i);
        m_steppers[i]->setVisible(box && m_form.text(*box).visible);
    }
    for (ScrollId id : {ScrollId::HScroll3, ScrollId::VScroll4}) {
        const ScrollBar& s = m_form.scrollBar(id);
        QScrollBar* bar = m_scrollBars[static_cast<int>(id)];
        const QSignalBlocker quiet(bar);
        bar->setRange(s.min, s.max);
        bar->setSingleStep(s.smallStep);
        bar->setPageStep(s.largeStep);
        bar->setValue(s.value);
    }
    const QString readout = readoutText(m_form.Label4.caption);
    if (m_label4->text() != readout) m_label4->setText(readout);
}

void MainWindow::syncMenus() {
    for (const MenuDef& def : menuTable()) {
        QAction* action = m_actions[static_cast<int>(def.id)];
        const MenuEntry& entry = m_form.menu(def.id);
        if (def.checkable) action->setChecked(entry.checked);
        action->setVisible(entry.visible);
    }
}

void MainWindow::syncPictures() {
    followPictures(m_form.pic, false, m_pics);
    followPictures(m_form.picLg, true, m_picsLg);
    // Restacking follows the two calls above so that widgets they have just created take part in
    // the order.
    restackPictures();
}

void MainWindow::followPictures(const std::vector<std::unique_ptr<surface::Surface>>& surfaces,
                                bool qk, std::vector<PictureWidget*>& widgets) {
    // Widget n stands for surface n. The list only grows, so it can be longer than the surfaces;
    // restackPictures() therefore allows for a widget without one.
    while (widgets.size() < surfaces.size()) {
        auto* widget =
            new PictureWidget(m_form, PicRef{qk, static_cast<int>(widgets.size())}, m_pictureLayer);
        connect(widget, &PictureWidget::eventHandled, this, &MainWindow::sync);
        widgets.push_back(widget);
    }
    for (PictureWidget* widget : widgets) widget->follow();
}

// Raising a widget repaints it, so the order is applied only when it changed.
void MainWindow::restackPictures() {
    std::vector<PictureWidget*> order = m_pics;
    order.insert(order.end(), m_picsLg.begin(), m_picsLg.end());
    // A widget whose surface is gone sorts as 0.
    auto zOf = [this](const PictureWidget* w) {
        const surface::Surface* s = app::surfaceOf(m_form, w->ref());
        return s ? s->zOrder() : 0L;
    };
    // Stable sorting leaves equal z-orders in list order: lower indexes stay behind higher ones,
    // and m_pics behind m_picsLg.
    std::stable_sort(
        order.begin(), order.end(),
        [&](const PictureWidget* a, const PictureWidget* b) { return zOf(a) < zOf(b); });
    if (order == m_stacking) return;
    // Each raise() puts its widget in front of all the others, so going from back to front leaves
    // the last one on top.
    for (PictureWidget* widget : order) widget->raise();
    m_stacking = std::move(order);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // File/Exit has already closed every file; only a closed window unloads the form.
    if (!m_form.quitRequested) app::formUnload(m_form);
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The model keeps its size in window units, 15 to the pixel: a width of 800 pixels is stored
    // as 12000. zoomLayout() limits the zoom by these two values.
    m_form.formWidth = width() * surface::kWindowUnitsPerPixel;
    m_form.formHeight = height() * surface::kWindowUnitsPerPixel;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed before the layer is created, so a resize can arrive while
    // m_pictureLayer is still null. The event is passed on in any case.
    if (watched == m_central && m_pictureLayer && event->type() == QEvent::Resize)
        m_pictureLayer->setGeometry(m_central->rect());
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace app::window

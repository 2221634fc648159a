// SPDX-License-Identifier: MIT
// The real main window on a real display (Xvfb in `make test`), driven by mouse, wheel and
// key events on its widgets: the image area reaches every pixel, the q-k diagrams follow a
// drag and stay in the window, the results are labelled, the title and the lane keys say
// where the user is, the log window follows Edie.txt, and Undo takes back changes for good.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "app/form.h"
#include "app/image_view.h"
#include "basic/numtext.h"
#include "events/events.h"
#include "support/fake_ui.h"
#include "window/image_area.h"
#include "window/log_window.h"
#include "window/main_window.h"
#include "window/newell_window.h"
#include "window/picture_widget.h"

using app::window::MainWindow;
using app::window::PictureWidget;

namespace {

// Dialogs answer from the queue; the other windows open in the main window.
class WindowUi final : public testing_support::FakeUi {
public:
    // Null while the form and the main window are being built, since the form needs this object
    // first; init() sets it afterwards, and until then a request to open a window is dropped.
    MainWindow* window = nullptr;
    void showWindow(app::UiWindow which) override {
        if (window) window->showWindow(which);
    }
};

// Delivers the event at once, without the event queue. `button` is the one that changed and `held`
// the state after the event: left/left for a press, none/left for a move in a drag, left/none for
// a release. `local` counts from the widget's corner as it stands now, so a caller whose widget
// moves must work it out again for each event.
void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held, mods);
    QApplication::sendEvent(w, &event);
}

// A drag on a lane image in its own pixels (the frame's border is 2 pixels wide).
void dragOnLane(QWidget* lane, QPoint from, QPoint to) {
    const QPoint b(2, 2);
    sendMouse(lane, QEvent::MouseButtonPress, from + b, Qt::LeftButton, Qt::LeftButton);
    // Four moves at the quarter points, the last exactly on `to`: from (300, 100) to (420, 220)
    // they go to (330, 130), (360, 160), (390, 190) and (420, 220).
    for (int i = 1; i <= 4; ++i)
        sendMouse(lane, QEvent::MouseMove, from + b + (to - from) * i / 4, Qt::NoButton,
                  Qt::LeftButton);
    sendMouse(lane, QEvent::MouseButtonRelease, to + b, Qt::LeftButton, Qt::NoButton);
}

// `eighths` is the turn in eighths of a degree, so 120 is one notch of an ordinary wheel and a
// negative value turns towards the user. The pixel delta stays empty, which leaves the angle as
// the only measure of the scroll.
void wheel(QWidget* w, int eighths, Qt::KeyboardModifiers mods) {
    const QPointF at(10, 10);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// A label that does not exist gives a text no result can equal, so the comparison fails with a
// readable message instead of a null pointer being followed.
QString labelText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each test. Every test gets a fresh form and window, but the sample folder is generated
// once and shared, so files written by one test are still there for the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scrollBarsSpanTheAreaAndReachBothEnds();
    void wheelScrollsAndShiftWheelScrollsSideways();
    void everyCornerPixelIsReadable();
    void draggedDiagramFollowsThePointerOneToOne();
    void diagramStaysInTheWindowAndGoesBack();
    void zoomViewShowsInFullBesideTheDiagram();
    void resultsPanelShowsLabelledValues();
    void titleAndLaneKeysSayWhereTheUserIs();
    void recentSetsListTheSetOpened();
    void logWindowFollowsNewLinesAndCopiesCsv();
    void extractedPathsGiveExactValuesAndNewellShifts();
    void undoTakesBackSaveChangesTwoStepsDeep();
    void layoutFitsSmallAndLargeScreens();
    void recordedSessionReplaysToTheSameLog();
    void screenShowsTheRubberBoxAsTheModelDrawsIt();

private:
    // Lanes count from 0 here, while titles and text fields count from 1. Index ML, one past the
    // last lane, is the zoom view.
    PictureWidget* lane(int i) { return m_window->laneWidget(i); }
    QWidget* viewport() { return m_window->imageArea()->viewport(); }

    QTemporaryDir m_sample;
    QString m_list;
    // Each of these three is built on the one before it by reference, so they are created in this
    // order and must be destroyed in the reverse one.
    std::unique_ptr<WindowUi> m_ui;
    std::unique_ptr<app::Form> m_form;
    std::unique_ptr<MainWindow> m_window;
};

// Generates the image set with the sample program. QProcess::execute returns a negative number
// when the program cannot start or crashes, so comparing with 0 catches that as well as a failing
// exit code.
void TestMainWindow::initTestCase() {
    QVERIFY(m_sample.isValid());
    QCOMPARE(QProcess::execute(QStringLiteral(KYMO_SAMPLEGEN_PATH), {m_sample.path()}), 0);
    m_list = m_sample.filePath(QStringLiteral("Open_all.txt"));
}

void TestMainWindow::init() {
    m_ui = std::make_unique<WindowUi>();
    m_form = std::make_unique<app::Form>(*m_ui);
    m_window = std::make_unique<MainWindow>(*m_form);
    // Possible only now, because the window needs the form and the form needs the UI object.
    m_ui->window = m_window.get();
    m_window->resize(1280, 720);
    m_window->show();
    // Showing and activating a window are requests to the display server that complete later.
    // Without the two waits, key events and screen grabs could come before the window is visible
    // or has the focus.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The set is loaded straight into the form, not through one of the window's own actions, so
    // the sync() that follows brings the widgets in line with it.
    app::formLoad(*m_form, std::filesystem::path(m_list.toStdString()));
    m_window->sync();
    QApplication::processEvents();
}

void TestMainWindow::cleanup() {
    m_window.reset();
    m_form.reset();
    m_ui.reset();
}

void TestMainWindow::scrollBarsSpanTheAreaAndReachBothEnds() {
    QScrollBar* h = m_window->imageArea()->horizontalBar();
    const QRect area = viewport()->geometry();
    QCOMPARE(h->width(), area.width());
    // QRect::bottom() and right() name the last row and column inside the rectangle, so these two
    // checks ask that the bars begin no earlier than the edge of the area and cover none of the
    // image beyond it.
    QVERIFY(h->geometry().top() >= area.bottom());
    QVERIFY(m_window->imageArea()->verticalBar()->geometry().left() >= area.right());
    const int frameW = lane(0)->width();
    // One step of the bar is one pixel: at the maximum exactly the part of the frame that does not
    // fit has been scrolled away.
    QCOMPARE(h->maximum(), frameW - area.width());

    // Dragging the thumb to the right end shows the image's right edge at the area's.
    QTest::mousePress(h, Qt::LeftButton, Qt::NoModifier, QPoint(h->height() + 4, h->height() / 2));
    // The pointer goes 200 pixels beyond the end of the bar, so the thumb must stop at its maximum
    // rather than follow.
    QTest::mouseMove(h, QPoint(h->width() + 200, h->height() / 2));
    QTest::mouseRelease(h, Qt::LeftButton, Qt::NoModifier,
                        QPoint(h->width() + 200, h->height() / 2));
    QCOMPARE(h->value(), h->maximum());
    // right() is left + width - 1, hence the - 1 for an image flush with the area's right edge.
    QCOMPARE(lane(0)->geometry().right(), area.width() - 1);
    // And back: the left edge at the area's, no drift after the round trip.
    for (int i = 0; i < 3; ++i) {
        // Repeated so that a rounding error of a single pixel per trip would add up and show in
        // the left edge below.
        h->triggerAction(QAbstractSlider::SliderToMaximum);
        h->triggerAction(QAbstractSlider::SliderToMinimum);
    }
    QCOMPARE(lane(0)->geometry().left(), 0);
    QCOMPARE(m_form->HScroll3.value, 0);
}

void TestMainWindow::wheelScrollsAndShiftWheelScrollsSideways() {
    m_window->resize(1000, 560);  // lower than the lane image: it scrolls both ways
    QApplication::processEvents();
    QVERIFY(m_window->imageArea()->verticalBar()->maximum() > 0);
    // One notch towards the user moves the image up by 60 pixels, so its top lies at -60 in the
    // area while its left edge stays put.
    wheel(lane(0), -120, Qt::NoModifier);
    QCOMPARE(lane(0)->geometry().top(), -60);
    QCOMPARE(lane(0)->geometry().left(), 0);
    wheel(lane(0), -120, Qt::ShiftModifier);
    QCOMPARE(lane(0)->geometry().left(), -60);
    QCOMPARE(m_window->imageArea()->horizontalBar()->value(), 60);
    // Two notches back would be 120 pixels, but only 60 were scrolled: the image stops at 0.
    wheel(lane(0), 240, Qt::NoModifier);
    QCOMPARE(lane(0)->geometry().top(), 0);
}

// The readout names the pixel under the pointer at the image's four corners, the top row and
// left column included, which no control covers.
void TestMainWindow::everyCornerPixelIsReadable() {
    m_window->resize(1000, 560);
    QApplication::processEvents();
    QScrollBar* h = m_window->imageArea()->horizontalBar();
    QScrollBar* v = m_window->imageArea()->verticalBar();
    // The client size leaves out the frame, so the last column is w - 1, and a pixel's place in
    // the widget is its column and row plus the 2-pixel border.
    const int w = m_form->pic[0]->clientWidth(), hgt = m_form->pic[0]->clientHeight();
    struct Corner {
        int col, row;
        bool right, bottom;
    };
    for (const Corner c : {Corner{0, 0, false, false}, Corner{w - 1, 0, true, false},
                           Corner{0, hgt - 1, false, true}, Corner{w - 1, hgt - 1, true, true}}) {
        // Each corner is scrolled into view first, as the image is larger than the area at this
        // window size.
        h->setValue(c.right ? h->maximum() : 0);
        v->setValue(c.bottom ? v->maximum() : 0);
        const QPoint local(c.col + 2, c.row + 2);
        const QPoint inArea = lane(0)->mapTo(viewport(), local);
        QVERIFY2(viewport()->rect().contains(inArea), "the pixel lies outside the image area");
        // childAt() returns the topmost child at the point, so a scroll bar or button lying over
        // the corner pixel would be found here in place of the lane.
        QCOMPARE(viewport()->childAt(inArea), lane(0));
        sendMouse(lane(0), QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
        // The carriage return ends the x value, so column 0 is not matched by a longer number that
        // merely starts with the same digits.
        for (const std::string& part : {"xPix = " + basic::numberText(double(c.col)) + "\r",
                                        "yPix = " + basic::numberText(double(c.row))})
            QVERIFY2(m_form->Label4.caption.find(part) != std::string::npos,
                     m_form->Label4.caption.c_str());
    }
}

void TestMainWindow::draggedDiagramFollowsThePointerOneToOne() {
    PictureWidget* d = m_window->diagramWidget(0);
    QVERIFY(d->isVisible());
    const QPoint home = d->pos();
    // The home place is a widget in the layout with a parent of its own, so its corner is mapped
    // into the diagram's parent before the two are compared.
    QCOMPARE(home, m_window->diagramHome()->mapTo(d->parentWidget(), QPoint(0, 0)));
    for (const QPoint travel : {QPoint(-300, 40), QPoint(120, -25)}) {
        const QPoint start = d->pos();
        const QPoint grip(50, 60);
        sendMouse(d, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 10; ++i) {
            const QPoint pointer = start + grip + travel * i / 10;  // in the diagram's parent
            // The diagram moves under the pointer, so the local position is taken from where it
            // stands now. In the first step of (-300, 40) the pointer has gone (-30, 4) and is at
            // (20, 64) in the diagram; once the diagram has followed, it is back at the grip (50,
            // 60). A drag that added up local offsets wrongly would lag or jump at one of the ten
            // steps.
            sendMouse(d, QEvent::MouseMove, pointer - d->pos(), Qt::NoButton, Qt::LeftButton);
            QCOMPARE(d->pos(), start + travel * i / 10);
        }
        sendMouse(d, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    }
    // The two drags add up: -300 + 120 = -180 across and 40 - 25 = 15 down.
    QCOMPARE(d->pos(), home + QPoint(-180, 15));
}

void TestMainWindow::diagramStaysInTheWindowAndGoesBack() {
    PictureWidget* d = m_window->diagramWidget(0);
    const QPoint home = d->pos();
    QWidget* room = d->parentWidget();
    sendMouse(d, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    // Far beyond the lower left corner: the diagram must stop against both edges, with its left at
    // 0 and its last row at height - 1.
    sendMouse(d, QEvent::MouseMove, QPoint(-5000, 4000), Qt::NoButton, Qt::LeftButton);
    sendMouse(d, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    QVERIFY(room->rect().contains(d->geometry()));
    QCOMPARE(d->geometry().left(), 0);
    QCOMPARE(d->geometry().bottom(), room->height() - 1);

    m_window->action(app::MenuId::mnuqkHome)->trigger();
    QCOMPARE(d->pos(), home);
    sendMouse(d, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(d, QEvent::MouseMove, QPoint(-200, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(d, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    // Makes sure the diagram has really left its home, as otherwise the check after the double
    // click would pass without any effect of it.
    QVERIFY(d->pos() != home);
    QTest::mouseDClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(d->pos(), home);
}

void TestMainWindow::zoomViewShowsInFullBesideTheDiagram() {
    m_window->action(app::MenuId::mnuSquare)->trigger();
    dragOnLane(lane(0), QPoint(300, 100), QPoint(420, 220));
    m_window->action(app::MenuId::mnuZoom)->trigger();
    QApplication::processEvents();
    // The lanes take the slots 0 to ML - 1, so the zoom view sits in slot ML and has a lane widget
    // and a diagram of its own there.
    const int view = m_form->ML;
    QCOMPARE(int(m_form->ActivePic), view);
    PictureWidget* zoom = lane(view);
    QVERIFY(zoom->isVisible());
    QVERIFY(!lane(0)->isVisible());
    QVERIFY2(viewport()->rect().contains(zoom->geometry()), "the zoom view is cut off");
    PictureWidget* diagram = m_window->diagramWidget(view);
    QVERIFY(diagram->isVisible());
    // The zoom view and the diagram have different parents. Their rectangles can be compared only
    // once the zoom view's is expressed in the coordinates of the diagram's parent.
    const QRect zoomInBody(zoom->mapTo(diagram->parentWidget(), QPoint(0, 0)), zoom->size());
    QVERIFY2(!zoomInBody.intersects(diagram->geometry()), "the diagram covers the zoom view");
    QCOMPARE(m_window->windowTitle(),
             QString::fromUtf8("Kymolane — Open_all.txt — zoom view of lane 1"));
}

void TestMainWindow::resultsPanelShowsLabelledValues() {
    m_window->action(app::MenuId::mnuSquare)->trigger();
    dragOnLane(lane(0), QPoint(300, 100), QPoint(420, 220));
    // QVERIFY leaves the test on failure, so the optional values read below are known to be set.
    QVERIFY(m_form->lastV && m_form->lastVBounds && m_form->lastQBounds);
    // Each value with its bounds: "90.1 [86.7 – 93.6]".
    const auto withBounds = [](double v, const model::MeasurementMemory::Bounds& b) {
        return QString::fromStdString(basic::formatFixed(v, 1) + " [" +
                                      basic::formatFixed(b.low, 1) + " \u2013 " +
                                      basic::formatFixed(b.high, 1) + "]");
    };
    QCOMPARE(labelText(m_window.get(), "result_Area_v"),
             withBounds(*m_form->lastV, *m_form->lastVBounds));
    QCOMPARE(labelText(m_window.get(), "result_Area_q"),
             withBounds(m_form->lastQ, *m_form->lastQBounds));
    // No line has been drawn yet in this fresh form, and a result without a value is shown as a
    // dash rather than as 0.
    QCOMPARE(labelText(m_window.get(), "result_Line_speed"), QString::fromUtf8("—"));

    m_window->action(app::MenuId::mnuLine)->trigger();
    dragOnLane(lane(0), QPoint(200, 300), QPoint(500, 320));
    QVERIFY(m_form->lastLine);
    QCOMPARE(labelText(m_window.get(), "result_Line_count"),
             QString::number(m_form->lastLine->count));
    // A measured line also sets the wave speed, which is why the label is compared with the form's
    // waveSpeed.
    QCOMPARE(labelText(m_window.get(), "result_Line_speed"),
             QString::fromStdString(basic::formatFixed(m_form->waveSpeed, 2)));
    // The status line shows the readout's start.
    auto* text3 = m_window->findChild<QLineEdit*>(QStringLiteral("Text3"));
    QVERIFY(text3->text().startsWith(QStringLiteral("avg v = ")));
    // A line edit scrolls to keep its cursor in view, so a cursor at 0 is what keeps the start of
    // a long readout visible.
    QCOMPARE(text3->cursorPosition(), 0);
}

void TestMainWindow::titleAndLaneKeysSayWhereTheUserIs() {
    QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Kymolane — Open_all.txt — lane 1 of 3"));
    QTest::keyClick(m_window.get(), Qt::Key_PageDown);
    QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Kymolane — Open_all.txt — lane 2 of 3"));
    QVERIFY(lane(1)->isVisible());
    QVERIFY(!lane(0)->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_PageDown);
    QTest::keyClick(m_window.get(), Qt::Key_PageDown);  // stays at the last lane
    // Three presses from lane 1 would lead past the third lane; index 2 is the last one and the
    // key does not wrap round to the first.
    QCOMPARE(int(m_form->ActivePic), 2);
    QTest::keyClick(m_window.get(), Qt::Key_PageUp);
    QCOMPARE(int(m_form->ActivePic), 1);

    auto* selector = m_window->findChild<QComboBox*>(QStringLiteral("laneSelector"));
    QCOMPARE(selector->count(), 3);
    QCOMPARE(selector->currentIndex(), 1);
    // The other direction: a change made in the selector must reach the form, both in its active
    // picture and in the text field with the lane number counted from 1.
    QTest::keyClick(selector, Qt::Key_Up);
    QCOMPARE(int(m_form->ActivePic), 0);
    QCOMPARE(m_form->text(app::TextId::Text1_0).text, std::string("1"));
}

void TestMainWindow::recentSetsListTheSetOpened() {
    QMenu* recent = m_window->recentMenu();
    // popup() returns at once, unlike exec(), so the test can go on and read the menu while it is
    // open.
    recent->popup(m_window->mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    QVERIFY(!recent->actions().isEmpty());
    QVERIFY(recent->actions().first()->text().endsWith(m_list));
    recent->actions().first()->trigger();
    recent->hide();
    QCOMPARE(m_form->ML, 3);
    QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Kymolane — Open_all.txt — lane 1 of 3"));
}

// CreateBMP > Extract Trajectories on lane 1, then a Square: the exact values beside the pixel
// ones; View > Newell shifts: the lane's pairs with their medians.
void TestMainWindow::extractedPathsGiveExactValuesAndNewellShifts() {
    m_window->action(app::MenuId::mnuNewellShifts)->trigger();
    app::window::NewellWindow* newell = m_window->newellWindow();
    QVERIFY(newell && newell->isVisible());
    // Before any extraction the window still opens and says that there is nothing to show.
    QVERIFY(labelText(newell, "newellSummary").startsWith(QStringLiteral("Lane 1 has no paths")));
    newell->close();

    m_window->action(app::MenuId::mnuExtractTrajectories)->trigger();
    m_window->action(app::MenuId::mnuSquare)->trigger();
    dragOnLane(lane(0), QPoint(300, 100), QPoint(420, 220));
    // Both the exact result and its density are optional, and both are needed for the comparison
    // with the panel.
    QVERIFY(m_form->lanePaths.lastExact && m_form->lanePaths.lastExact->k);
    QCOMPARE(labelText(m_window.get(), "result_Area_k paths"),
             QString::fromStdString(basic::formatFixed(*m_form->lanePaths.lastExact->k, 2)));

    m_window->action(app::MenuId::mnuNewellShifts)->trigger();
    // The pointer taken before close() is used again: closing must only hide the window, and the
    // menu must show the same object a second time.
    QVERIFY(newell->isVisible());
    // The number of pairs and the medians belong to the generated sample set, so a change to its
    // generator or to the path extraction can move them. On failure the third argument prints the
    // text actually shown.
    QVERIFY2(
        labelText(newell, "newellSummary")
            .startsWith(QStringLiteral("Lane 1: 40 leader-follower pairs. tau: median 1.496 s")),
        qPrintable(labelText(newell, "newellSummary")));
    QVERIFY(labelText(newell, "newellSummary").contains(QStringLiteral("d: median 8.277 m")));
}

void TestMainWindow::logWindowFollowsNewLinesAndCopiesCsv() {
    m_window->action(app::MenuId::mnuSquare)->trigger();
    dragOnLane(lane(0), QPoint(300, 100), QPoint(420, 220));
    m_window->action(app::MenuId::mnuMeasurementLog)->trigger();
    app::window::LogWindow* log = m_window->logWindow();
    QVERIFY(log && log->isVisible());
    QVERIFY(labelText(log, "logPath").startsWith(m_sample.path()));
    QTableWidget* table = log->table();
    const int before = table->rowCount();
    QVERIFY(before >= 3);  // header, marker, record
    dragOnLane(lane(0), QPoint(100, 300), QPoint(200, 400));
    // The table is not refreshed by the test. The macro keeps the event loop running and looks
    // again until the new lines appear or three seconds have passed.
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() >= before + 2, 3000);

    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Lane"));
    // Row 0 is the log's header line. Copied, it comes out as one comma-separated record with a
    // line end, without the padding the log file uses.
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lane,Speed,Density,Flow,X1\n"));
}

void TestMainWindow::undoTakesBackSaveChangesTwoStepsDeep() {
    // The current folder belongs to the whole process and is not set back, so the tests after this
    // one also run in the sample folder.
    QDir::setCurrent(m_sample.path());
    // A deep copy, so that what is drawn into the form's picture later cannot alter the image it
    // is compared with.
    const QImage original = m_form->pic[0]->picture().copy();
    m_window->action(app::MenuId::mnuSquare)->trigger();
    auto* save = m_window->findChild<QPushButton*>(QStringLiteral("Command1"));
    dragOnLane(lane(0), QPoint(300, 100), QPoint(420, 220));
    QTest::mouseClick(save, Qt::LeftButton);
    const QImage once = m_form->pic[0]->picture().copy();
    QVERIFY(once != original);
    dragOnLane(lane(0), QPoint(100, 300), QPoint(200, 400));
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(m_form->pic[0]->picture() != once);

    // Undo goes backwards one save at a time: first to the picture after the first save, then to
    // the one from before both.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m_form->pic[0]->picture() == once);
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m_form->pic[0]->picture() == original);
    // Both steps are used up, so a third undo has to tell the user so through the UI.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m_ui->toldAbout("nothing") || m_ui->toldAbout("no change"));
}

// File > Record session... writes what is done in the window as a script; the script replayed
// by `kymolane --script` on the same set writes the same Edie.txt, byte for byte. Pointer
// moves outside a gesture are not written, and of a drag's moves only the last.
void TestMainWindow::recordedSessionReplaysToTheSameLog() {
    QTemporaryDir out;
    const QString script = out.filePath(QStringLiteral("session.kymo"));
    QVERIFY(!m_window->action(app::MenuId::mnuStopRecording)->isVisible());
    // The menu asks for the name of the script file, so the answer must be in the queue before the
    // action is triggered.
    m_ui->answers.push_back(script.toStdString());
    m_window->action(app::MenuId::mnuRecordSession)->trigger();
    m_window->sync();
    QVERIFY(m_window->action(app::MenuId::mnuStopRecording)->isVisible());

    const QPoint b(2, 2);
    for (int x = 100; x < 140; x += 10)  // wandering over the picture: no gesture
        sendMouse(lane(0), QEvent::MouseMove, QPoint(x, 50) + b, Qt::NoButton, Qt::NoButton);
    m_window->action(app::MenuId::mnuSquare)->trigger();
    dragOnLane(lane(0), QPoint(700, 250), QPoint(900, 400));
    // The platoon batch with a typed number of areas.
    m_window->action(app::MenuId::mnuFollowPlatoon)->trigger();
    auto* areas = m_window->findChild<QLineEdit*>(QStringLiteral("Text1(7)"));
    QVERIFY(areas);
    // Selecting the old text lets the typed 4 replace it instead of being added to it.
    areas->selectAll();
    QTest::keyClicks(areas, QStringLiteral("4"));
    sendMouse(lane(0), QEvent::MouseButtonPress, QPoint(560, 100) + b, Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(lane(0), QEvent::MouseButtonRelease, QPoint(560, 100) + b, Qt::LeftButton,
              Qt::NoButton);
    // A trapezoid: the drag of its first side, then its far side placed by a move and a click.
    m_window->action(app::MenuId::mnuTrapezoid)->trigger();
    dragOnLane(lane(1), QPoint(700, 100), QPoint(760, 300));
    // Four moves with no button held place the far side, at 800, 850, 900 and 950. Only the last
    // one decides the figure, and only that one is expected in the script.
    for (int x = 800; x <= 950; x += 50)
        sendMouse(lane(1), QEvent::MouseMove, QPoint(x, 300) + b, Qt::NoButton, Qt::NoButton);
    sendMouse(lane(1), QEvent::MouseButtonPress, QPoint(950, 300) + b, Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(lane(1), QEvent::MouseButtonRelease, QPoint(950, 300) + b, Qt::LeftButton,
              Qt::NoButton);
    // A dialog's answer.
    m_ui->answers.push_back("12");
    m_window->action(app::MenuId::mnuqkSize)->trigger();
    m_window->action(app::MenuId::mnuStopRecording)->trigger();
    m_window->sync();
    QVERIFY(!m_window->action(app::MenuId::mnuStopRecording)->isVisible());

    QFile log(m_sample.filePath(QStringLiteral("Edie.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Read before the replay, which writes a log of its own at the same path.
    const QByteArray windowLog = log.readAll();
    log.close();
    // At least nine lines, so that the comparison at the end cannot succeed on two logs that are
    // empty or hold only a header.
    QVERIFY(windowLog.count("\r\n") >= 2 + 1 + 4 + 1 + 1);  // header, markers and records

    QFile recorded(script);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(recorded.readAll());
    // The answer stands before the menu line because a replayed dialog takes what is already
    // waiting, just as in this test.
    QVERIFY2(text.contains(QStringLiteral("\nanswer 12\nmenu mnuqkSize\n")), qPrintable(text));
    // One move each: the square's drag, the trapezoid's drag and its far side.
    QCOMPARE(text.count(QStringLiteral("\nmove ")), 3);
    // The pointer's last position is written directly before the press, so that the replay places
    // the far side where the user saw it.
    QVERIFY2(text.contains(QStringLiteral("move pic(1) 950 300 none\npress pic(1) 950 300 left")),
             qPrintable(text));

    // The replay opens the same set, so its log replaces the window's (which it keeps).
    QProcess replay;
    // The program starts in a folder that does not hold the image set and gets no argument but the
    // script, so the script itself must lead it to the set.
    replay.setWorkingDirectory(out.path());
    replay.start(QStringLiteral(KYMO_BIN_PATH), {QStringLiteral("--script"), script});
    QVERIFY(replay.waitForFinished(60000));
    QCOMPARE(replay.exitCode(), 0);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), windowLog);
}

// Every control of the bar lies inside the window at both screen sizes and at the minimum.
void TestMainWindow::layoutFitsSmallAndLargeScreens() {
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), m_window->minimumSize()}) {
        m_window->resize(size);
        QApplication::processEvents();
        // The minimum size must itself fit the smaller screen; otherwise Qt would enlarge the
        // window beyond the 1280 x 720 asked for and the loop would not test that size.
        QVERIFY(m_window->minimumSize().width() <= 1280 && m_window->minimumSize().height() <= 720);
        const QRect inside = m_window->rect();
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            // findChildren() also returns widgets inside separate windows owned by this one, which
            // have their own coordinates; the window() check leaves those out. Of the rest only
            // visible input controls count.
            if (!w->isVisible() || w->window() != m_window.get() ||
                !(qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                  qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)))
                continue;
            const QRect r(w->mapTo(m_window.get(), QPoint(0, 0)), w->size());
            QVERIFY2(inside.contains(r), qPrintable(w->objectName() + " is cut off at " +
                                                    QString::number(size.width())));
        }
    }
}

// The window repaints only the pieces a figure changed: after a drag whose rubber box grows,
// shrinks and crosses its corner, and after the release that measures and outlines the square,
// what the display shows of the lane image is the model's picture, pixel for pixel.
void TestMainWindow::screenShowsTheRubberBoxAsTheModelDrawsIt() {
    m_window->action(app::MenuId::mnuSquare)->trigger();
    QApplication::processEvents();
    const QPoint b(2, 2);
    const auto screenMatchesModel = [&] {
        QApplication::processEvents();
        const QImage shown = m_form->pic[0]->shown();
        // The part of the image that can be seen, in the lane widget's coordinates: the viewport
        // mapped into the widget, cut to the picture, which starts at (2, 2) inside the border.
        const QRect inView = QRect(lane(0)->mapFromGlobal(viewport()->mapToGlobal(QPoint(0, 0))),
                                   viewport()->size()) &
                             QRect(b, shown.size());
        const QPoint global = lane(0)->mapToGlobal(inView.topLeft());
        // Grabs from the screen itself, not from the widget. Rendering the widget would repaint it
        // in full and hide a piece that was left out of date, but this also means nothing may
        // cover the window.
        const QImage screen =
            m_window->screen()
                ->grabWindow(0, global.x(), global.y(), inView.width(), inView.height())
                .toImage();
        int wrong = 0;
        // Counts the pixels that differ, without their alpha byte. Taking 2 off the widget
        // position gives the picture's own column and row: with inView at (2, 2), screen pixel (0,
        // 0) is compared with picture pixel (0, 0).
        for (int y = 0; y < inView.height(); ++y)
            for (int x = 0; x < inView.width(); ++x)
                wrong += (screen.pixel(x, y) & 0xffffff) !=
                         (shown.pixel(inView.left() - 2 + x, inView.top() - 2 + y) & 0xffffff);
        return wrong;
    };
    QCOMPARE(screenMatchesModel(), 0);
    sendMouse(lane(0), QEvent::MouseButtonPress, QPoint(200, 150) + b, Qt::LeftButton,
              Qt::LeftButton);
    // Seen from the corner at (200, 150), the box grows to (420, 310), shrinks to (300, 200),
    // flips to the upper left at (100, 60) and then to the upper right at (380, 90). Each step
    // leaves old edges that must be wiped as well as new ones to draw.
    for (const QPoint p :
         {QPoint(400, 300), QPoint(420, 310), QPoint(300, 200), QPoint(100, 60), QPoint(380, 90)}) {
        sendMouse(lane(0), QEvent::MouseMove, p + b, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(screenMatchesModel(), 0);
    }
    sendMouse(lane(0), QEvent::MouseButtonRelease, QPoint(380, 90) + b, Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(screenMatchesModel(), 0);
    // The moves only drew the box; the release alone made a measurement.
    QCOMPARE(m_form->measureCount, 1);
}

// Supplies main() with a QApplication. The class is declared in a source file, so its generated
// meta-object code has to be included at the end, after the declaration.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

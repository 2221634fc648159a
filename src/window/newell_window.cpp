// SPDX-License-Identifier: MIT
#include "window/newell_window.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "extract/newell_pairs.h"

namespace app::window {

namespace {

// Shows how the time and distance shifts of the active lane's leader-follower pairs are spread, as
// two histograms under a line of text. refresh() splits the pairs into two lists of values, gives
// one to each HistogramView and then builds the summary from the views' captions, so the values
// must be set before the captions are read. A view works out its statistics once when it gets
// values and only draws them when painted. The number of bars is shared by the counting and the
// drawing, which must agree.
constexpr int kBins = 24;

QString fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

}  // namespace

// One histogram with its median (solid) and quartiles (dashed) and a caption saying them.
class HistogramView final : public QWidget {
public:
    HistogramView(QString quantity, QString unit, int decimals, QWidget* parent)
        : QWidget(parent),
          m_quantity(std::move(quantity)),
          m_unit(std::move(unit)),
          m_decimals(decimals) {
        setMinimumSize(360, 160);
    }

    // Histogram, quartiles and count are replaced together, so the caption and the bars describe
    // the same values; update() then asks for a repaint.
    void setValues(const std::vector<double>& values) {
        m_histogram = extract::histogram(values, kBins);
        m_quartiles = extract::quartiles(values);
        m_count = values.size();
        update();
    }

    // "tau: median 1.496 s, quartiles 1.496 – 1.502 s" (or "tau: no pairs").
    QString caption() const {
        if (m_count == 0) return m_quantity + tr(": no pairs");
        // The unit is %3 and is used twice, so the arguments run median, lower quartile, unit,
        // upper quartile, not in the order they are read.
        QString text = m_quantity + tr(": median %1 %3, quartiles %2 \u2013 %4 %3")
                                        .arg(fixed(m_quartiles.median, m_decimals),
                                             fixed(m_quartiles.q1, m_decimals), m_unit,
                                             fixed(m_quartiles.q3, m_decimals));
        // Values outside the bars' range are still part of the median and quartiles, so the
        // caption says how many the bars leave out.
        if (m_histogram.below + m_histogram.above > 0)
            text += tr("; %1 below and %2 above the bars")
                        .arg(m_histogram.below)
                        .arg(m_histogram.above);
        return text;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm = fontMetrics();
        p.drawText(QRect(0, 0, width(), fm.height()), Qt::AlignLeft, caption());
        // Without values only the caption is drawn; there is no tallest bar to scale by.
        if (m_count == 0 || m_histogram.counts.empty()) return;
        // Leaves one text line above the bars for the caption and one below for the range. At 360
        // x 160 with a line height of 16, the plot is 352 x 118 and starts at y = 20.
        const QRectF plot(4, fm.height() + 4, width() - 8, height() - 2 * fm.height() - 10);
        const int most = *std::max_element(m_histogram.counts.begin(), m_histogram.counts.end());
        const double barW = plot.width() / kBins;
        for (int i = 0; i < kBins; ++i) {
            // Heights are relative to the fullest bar: with 8 as the highest count and a plot 118
            // high, a count of 2 gives 29.5. The test avoids dividing by zero when all counts are
            // 0.
            const double h = most > 0 ? plot.height() * m_histogram.counts[i] / most : 0;
            p.fillRect(QRectF(plot.left() + i * barW, plot.bottom() - h, barW - 1, h),
                       QColor(0, 130, 200));
        }
        // Maps a value to the same scale as the bars. With lo = 1 and 24 bars of 0.05 the range is
        // 1.2 wide, so 1.6 falls in the middle of the plot.
        auto xOf = [&](double v) {
            return plot.left() + (v - m_histogram.lo) / (kBins * m_histogram.width) * plot.width();
        };
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(xOf(m_quartiles.median), plot.top()),
                   QPointF(xOf(m_quartiles.median), plot.bottom()));
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        for (double v : {m_quartiles.q1, m_quartiles.q3})
            p.drawLine(QPointF(xOf(v), plot.top()), QPointF(xOf(v), plot.bottom()));
        p.setPen(palette().color(QPalette::WindowText));
        const double hi = m_histogram.lo + kBins * m_histogram.width;
        p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), fm.height()), Qt::AlignLeft,
                   fixed(m_histogram.lo, m_decimals) + " " + m_unit);
        p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), fm.height()),
                   Qt::AlignRight, fixed(hi, m_decimals) + " " + m_unit);
    }

private:
    QString m_quantity, m_unit;
    int m_decimals;
    extract::Histogram m_histogram;
    extract::Quartiles m_quartiles;
    // Zero marks the state without pairs, in which the statistics are neither named nor drawn.
    std::size_t m_count = 0;
};

// The Qt::Window flag makes this a window of its own although it has a parent, which still owns
// it.
NewellWindow::NewellWindow(const Form& form, QWidget* parent)
    : QWidget(parent, Qt::Window), m_form(form) {
    setWindowTitle(tr("Newell shifts"));
    auto* column = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("newellSummary"));
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);
    m_tau = new HistogramView(QStringLiteral("tau"), QStringLiteral("s"), 3, this);
    m_tau->setObjectName(QStringLiteral("newellTau"));
    column->addWidget(m_tau, 1);
    m_d = new HistogramView(QStringLiteral("d"), QStringLiteral("m"), 3, this);
    m_d->setObjectName(QStringLiteral("newellD"));
    column->addWidget(m_d, 1);
}

void NewellWindow::refresh() {
    const int a = m_form.ActivePic;
    // The slot is checked before its picture is dereferenced. Null means the lane has no paths,
    // while an empty list means there are paths but no pairs; the two get different texts below.
    const std::vector<extract::NewellPair>* pairs =
        m_form.hasSlot(a) ? m_form.lanePaths.pairsOf(a, *m_form.pic[a]) : nullptr;
    std::vector<double> taus, ds;
    if (pairs) {
        for (const extract::NewellPair& p : *pairs) {
            taus.push_back(p.tauS);
            ds.push_back(p.dM);
        }
    }
    // Also done without pairs, so that the histograms of a lane shown earlier are cleared.
    m_tau->setValues(taus);
    m_d->setValues(ds);
    if (!pairs) {
        m_summary->setText(tr("Lane %1 has no paths: choose CreateBMP \u25b8 Extract Trajectories "
                              "on it first.")
                               .arg(a + 1));
    } else {
        // An empty list ends up here: lane index 1 then reads "Lane 2: 0 leader-follower pairs",
        // followed by two captions that say "no pairs".
        m_summary->setText(tr("Lane %1: %2 leader-follower pairs. %3. %4.")
                               .arg(a + 1)
                               .arg(pairs->size())
                               .arg(m_tau->caption(), m_d->caption()));
    }
}

}  // namespace app::window

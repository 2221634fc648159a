// SPDX-License-Identifier: MIT
#include "window/results_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "app/results.h"
#include "gestures/sweep.h"

namespace app::window {

namespace {

// Shows the form's results as a grid of labels and, apart from them, a legend of the speed
// colours. The panel's constructor builds one label per row of resultRows(); sync() asks for the
// rows again and fills the labels by position, so the rows must keep their order and number while
// the panel lives. The legend depends on no form and is drawn from the colour function alone.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The readout separates its lines with carriage returns.
QString readoutText(const std::string& caption) {
    QString text = qs(caption);
    // Pairs go first; otherwise the single-character replacement would turn each "\r\n" into two
    // line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Speeds of the legend's swatches, km/h: the colour scale's steps of a tenth of 50 km/h.
constexpr int kSwatches = 11;

}  // namespace

ResultsPanel::ResultsPanel(const Form& form, QWidget* parent)
    : QGroupBox(tr("Results"), parent), m_form(form) {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    // Room for a value with its bounds, "-1234.5 [-1234.5 – -1234.5]".
    const int valueWidth =
        fontMetrics().horizontalAdvance(QStringLiteral("-1234.5 [-1234.5 \u2013 -1234.5]"));
    std::string group;
    int row = 0;
    for (const ResultRow& r : resultRows(form)) {
        // A heading is added whenever the group differs from the row before, so rows of one group
        // must stand together or their heading is repeated.
        if (r.group != group) {
            group = r.group;
            auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(qs(group)), this);
            grid->addWidget(heading, row++, 0, 1, 3);
        }
        grid->addWidget(new QLabel(qs(r.name), this), row, 0);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("result_%1_%2").arg(qs(r.group), qs(r.name)));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only half the full width is demanded, so the panel can be made narrow; the stretch on
        // this column gives the values the spare room.
        value->setMinimumWidth(valueWidth / 2);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, 1);
        grid->addWidget(new QLabel(qs(r.unit), this), row, 2);
        // The label's index here is the row's index in resultRows(), which sync() relies on;
        // headings are not counted.
        m_values.push_back(value);
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(tr("Pointer")), this), row++, 0, 1,
                    3);
    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("Label4"));
    m_readout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for four lines is reserved, so the layout does not jump as the readout fills and
    // empties.
    m_readout->setMinimumHeight(4 * fontMetrics().lineSpacing());
    grid->addWidget(m_readout, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);
}

void ResultsPanel::sync() {
    const std::vector<ResultRow> rows = resultRows(m_form);
    for (std::size_t i = 0; i < rows.size() && i < m_values.size(); ++i) {
        const QString text = qs(rows[i].value);
        // An unchanged label is left alone, which avoids a new layout and keeps text the user has
        // selected in it.
        if (m_values[i]->text() != text) m_values[i]->setText(text);
    }
    const QString readout = readoutText(m_form.Label4.caption);
    if (m_readout->text() != readout) m_readout->setText(readout);
}

SpeedLegend::SpeedLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("speedLegend"));
    setToolTip(tr("Speed colours of Color Trajectories and the sweeps"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SpeedLegend::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // Three text lines, for title, bar and labels, with two gaps of 2 pixels and 2 to spare below.
    return {kSwatches * fm.horizontalAdvance(QStringLiteral("000")), 3 * fm.height() + 6};
}

void SpeedLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics fm = fontMetrics();
    const int titleH = fm.height();
    painter.drawText(QRect(0, 0, width(), titleH), Qt::AlignLeft, tr("Speed colours, km/h"));
    // A fractional width lets the swatches fill the widget exactly: 300 pixels give 27.27 each.
    const double w = static_cast<double>(width()) / kSwatches;
    const int barTop = titleH + 2, barH = fm.height();
    for (int i = 0; i < kSwatches; ++i) {
        const QRectF swatch(i * w, barTop, w, barH);
        painter.fillRect(swatch, QColor(surface::toRgb(sweep::speedColor(i / 10.0))));
        // Swatch 3 has the colour of 0.3 and the label 15; the last stands for every speed from 50
        // up.
        const QString label = i == kSwatches - 1 ? QStringLiteral("50+") : QString::number(5 * i);
        painter.drawText(QRectF(i * w, barTop + barH + 2, w, fm.height()), Qt::AlignHCenter, label);
    }
    painter.setPen(palette().color(QPalette::Mid));
    // Drawn last so the outline lies over the swatches; one pixel less in width keeps its right
    // edge inside the widget.
    painter.drawRect(QRectF(0, barTop, width() - 1, barH));
}

}  // namespace app::window

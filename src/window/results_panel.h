// SPDX-License-Identifier: MIT
// The side panel's readable results: the last area's v, k and q, the last line's speed,
// count, duration and flow, the batch's series and count of areas, each labelled with its
// unit (app/results.h); the pointer's readout; and the legend of the speed colours.
#pragma once

#include <vector>

#include <QGroupBox>

#include "app/form.h"

class QLabel;

namespace app::window {

class ResultsPanel final : public QGroupBox {
    Q_OBJECT
public:
    ResultsPanel(const Form& form, QWidget* parent);
    void sync();

private:
    const Form& m_form;
    std::vector<QLabel*> m_values;
    QLabel* m_readout = nullptr;
};

// The colours Color Trajectories and the sweeps paint, from standing still to 50 km/h and
// more.
class SpeedLegend final : public QWidget {
    Q_OBJECT
public:
    explicit SpeedLegend(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace app::window

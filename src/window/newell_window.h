// SPDX-License-Identifier: MIT
// View ▸ Newell shifts: the distribution of Newell's shift over the shown lane's
// leader-follower pairs (as Extract Trajectories fitted them): a histogram of tau and one of
// d, each with its median and quartiles marked and written.
#pragma once

#include <vector>

#include <QWidget>

#include "app/form.h"

class QLabel;

namespace app::window {

class HistogramView;

class NewellWindow final : public QWidget {
    Q_OBJECT
public:
    NewellWindow(const Form& form, QWidget* parent);
    // Takes the shown lane's pairs as they are now.
    void refresh();

private:
    const Form& m_form;
    QLabel* m_summary = nullptr;
    HistogramView* m_tau = nullptr;
    HistogramView* m_d = nullptr;
};

}  // namespace app::window

// SPDX-License-Identifier: MIT
#include "window/help.h"

#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>

#ifndef KYMO_VERSION
// Builds the two help windows: a separate browser window that renders the Markdown guide from the
// program's resources, and a modal box with the program and Qt versions. The fallback here keeps
// the box working when the build passes no version.
#define KYMO_VERSION "unknown"
#endif

namespace app::window {

QWidget* createGuideWindow(QWidget* parent) {
    auto* browser = new QTextBrowser(parent);
    // A child widget would otherwise be drawn inside its parent; with this flag it is a top-level
    // window that the parent still deletes.
    browser->setWindowFlag(Qt::Window);
    browser->setObjectName(QStringLiteral("guide"));
    browser->setWindowTitle(QObject::tr("User's guide \u2014 Kymolane"));
    browser->setOpenExternalLinks(true);
    // Relative picture links in the guide resolve against this address.
    browser->setSource(QUrl(QStringLiteral("qrc:/guide/guide.md")),
                       QTextDocument::MarkdownResource);
    browser->resize(760, 640);
    return browser;
}

void showAbout(QWidget* parent) {
    QMessageBox::about(
        parent, QObject::tr("About Kymolane"),
        QObject::tr("<b>Kymolane %1</b><p>Measures flow, density and speed on time-space "
                    "diagrams of traffic by Edie's generalized definitions.</p><p>Built with "
                    "Qt %2.</p>")
            .arg(QStringLiteral(KYMO_VERSION), QString::fromLatin1(qVersion())));
}

}  // namespace app::window

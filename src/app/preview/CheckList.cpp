#include "CheckList.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

CheckList::CheckList(QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(280);
    auto* heading = new QLabel(QStringLiteral("Ellenőrzés"), this);
    QFont font = heading->font();
    font.setBold(true);
    // The program's fonts are sized in pixels, the platform's in points.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 5 / 4);
    else
        font.setPointSizeF(font.pointSizeF() * 1.25);
    heading->setFont(font);

    auto* entries = new QWidget;
    m_entries = new QVBoxLayout(entries);
    m_entries->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(entries);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    hide();
}

void CheckList::setFailures(const QList<CheckFailure>& failures)
{
    qDeleteAll(m_links);
    m_links.clear();
    for (const CheckFailure& failure : failures) {
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\">").arg(failure.field) + failure.message.toHtmlEscaped()
                                    + QStringLiteral("</a>"),
                                m_entries->parentWidget());
        link->setTextFormat(Qt::RichText);
        link->setWordWrap(true);
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        link->setFocusPolicy(Qt::StrongFocus);
        connect(link, &QLabel::linkActivated, this,
                [this](const QString& target) { Q_EMIT fieldChosen(target.toInt()); });
        m_entries->insertWidget(m_entries->count() - 1, link);
        m_links.append(link);
    }
    setVisible(!m_links.isEmpty());
}

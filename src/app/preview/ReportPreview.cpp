#include "ReportPreview.h"

#include "CheckList.h"
#include "PreviewPageItem.h"
#include "app/AppDialogs.h"
#include "app/Guard.h"
#include "app/printer/PrinterChoice.h"
#include "print/ReportEngine.h"
#include "print/ReportPainter.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr qreal pageGap = 16;
constexpr int zoomPercents[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// The zoom box's entry for the width of the widest page.
const QString widthEntry = QStringLiteral("Oldalszélesség");

} // namespace

ReportPreview::ReportPreview(PreparedReport report, QWidget* parent, qreal zoom)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , m_report(std::move(report))
{
    setWindowTitle(QStringLiteral("Nyomtatási kép"));
    setModal(true);

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_printAction = toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Nyomtatás"));
    m_zoomBox = new QComboBox(toolBar);
    m_zoomBox->setToolTip(QStringLiteral("Nagyítás"));
    m_zoomBox->addItem(widthEntry, fitWidth);
    for (int percent : zoomPercents)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    toolBar->addWidget(m_zoomBox);

    m_view = new QGraphicsView(this);
    m_scene = new QGraphicsScene(m_view);
    m_scene->setBackgroundBrush(Qt::gray);
    m_view->setScene(m_scene);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_checkList = new CheckList(this);
    connect(m_checkList, &CheckList::fieldChosen, this, &QDialog::reject);
    auto* body = new QHBoxLayout;
    body->addWidget(m_checkList);
    body->addWidget(m_view, 1);
    // The texts that print cut, each a link to its field.
    m_warnings = new QWidget(this);
    m_warnings->setAutoFillBackground(true);
    QPalette warningColours = m_warnings->palette();
    warningColours.setColor(QPalette::Window, QColor(0xff, 0xf3, 0xc4));
    warningColours.setColor(QPalette::WindowText, Qt::black);
    m_warnings->setPalette(warningColours);
    auto* warningsLayout = new QVBoxLayout(m_warnings);
    warningsLayout->setContentsMargins(8, 4, 8, 4);
    warningsLayout->setSpacing(2);
    auto* heading = new QLabel(
        QStringLiteral("Figyelem! Rövidítse le ezeket a szövegeket, mert nem férnek el teljesen a nyomtatványon:"),
        m_warnings);
    heading->setWordWrap(true);
    warningsLayout->addWidget(heading);
    for (const ReportNotice& notice : std::as_const(m_report.warnings)) {
        auto* link = new QLabel(m_warnings);
        link->setWordWrap(true);
        link->setTextFormat(notice.target.isValid() ? Qt::RichText : Qt::PlainText);
        if (notice.target.isValid()) {
            link->setText(QStringLiteral("<a href=\"%1,%2,%3\">")
                              .arg(notice.target.field)
                              .arg(notice.target.column)
                              .arg(notice.target.row)
                          + notice.message.toHtmlEscaped() + QStringLiteral("</a>"));
            link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            link->setFocusPolicy(Qt::StrongFocus);
            connect(link, &QLabel::linkActivated, this, [this](const QString& target) {
                const QStringList parts = target.split(u',');
                // As the check list's links do: the preview closes, the field takes the focus.
                reject();
                Q_EMIT fieldChosen(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
            });
        } else {
            link->setText(notice.message);
        }
        warningsLayout->addWidget(link);
        m_warningLinks.append(link);
    }
    m_warnings->setVisible(!m_report.warnings.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_warnings);
    layout->addLayout(body);

    connect(m_printAction, &QAction::triggered, this, &ReportPreview::print);
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toReal()); });
    // Ctrl and the wheel zoom, as in most programs that show pages.
    m_view->viewport()->installEventFilter(this);

    layOutPages();
    setZoom(zoom);

    // The maximized state needs a window manager to take effect; without one
    // the window would keep its own size, so it takes the work area itself.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void ReportPreview::layOutPages()
{
    // Pages one under the other, centred, each at its own size.
    const int dotsPerInch = m_view->viewport()->logicalDpiX();
    qreal top = pageGap;
    for (const PreparedPage& page : std::as_const(m_report.pages)) {
        auto* item = new PreviewPageItem(page, dotsPerInch);
        item->setPos(-item->paperSize().width() / 2, top);
        m_scene->addItem(item);
        top += item->paperSize().height() + pageGap;
    }
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-pageGap, -pageGap, pageGap, pageGap));
}

void ReportPreview::setZoom(qreal zoom)
{
    m_fitWidth = zoom <= 0;
    showZoom(m_fitWidth ? widthFactor() : zoom);
    const QSignalBlocker blocker(m_zoomBox);
    const int index = m_zoomBox->findData(m_fitWidth ? fitWidth : zoom);
    if (index >= 0) {
        m_zoomBox->setCurrentIndex(index);
    } else {
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(qRound(zoom * 100)), zoom);
        m_zoomBox->setCurrentIndex(m_zoomBox->count() - 1);
    }
}

void ReportPreview::showZoom(qreal factor)
{
    m_zoom = factor;
    m_view->setTransform(QTransform::fromScale(factor, factor));
}

qreal ReportPreview::widthFactor() const
{
    // The widest page, its shadow and the gaps beside it fill the view's width, less the
    // vertical scroll bar that a report of several pages shows.
    const int scrollBar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    const qreal room = m_view->viewport()->width() - (m_view->verticalScrollBar()->isVisible() ? 0 : scrollBar) - 2;
    const qreal width = m_scene->sceneRect().width();
    if (width <= 0 || room <= 0)
        return 1;
    return room / width;
}

void ReportPreview::zoomBy(int steps)
{
    // The next of the box's percentages above or below the zoom shown.
    QList<qreal> factors;
    for (int percent : zoomPercents)
        factors.append(percent / 100.0);
    qreal next = m_zoom;
    if (steps > 0) {
        const auto above = std::upper_bound(factors.cbegin(), factors.cend(), m_zoom + 1e-6);
        next = above == factors.cend() ? factors.last() : *above;
    } else if (steps < 0) {
        const auto below = std::lower_bound(factors.cbegin(), factors.cend(), m_zoom - 1e-6);
        next = below == factors.cbegin() ? factors.first() : *std::prev(below);
    }
    setZoom(next);
}

void ReportPreview::toFirstPage()
{
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
    QScrollBar* across = m_view->horizontalScrollBar();
    across->setValue((across->minimum() + across->maximum()) / 2);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta != 0)
                zoomBy(delta > 0 ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_fitWidth)
        showZoom(widthFactor());
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_fitWidth)
        showZoom(widthFactor());
    toFirstPage();
}

void ReportPreview::printTo(QPagedPaintDevice& printer, int fromPage, int toPage) const
{
    PreparedReport chosen;
    if (fromPage > 0) {
        const qsizetype last = toPage > 0 ? toPage : m_report.pages.size();
        for (qsizetype i = fromPage; i <= last && i <= m_report.pages.size(); ++i)
            chosen.pages.append(m_report.pages.at(i - 1));
    } else {
        chosen.pages = m_report.pages;
    }
    QString reason;
    if (!ReportPainter::printReport(chosen, printer, &reason))
        throw Failure(QStringLiteral("A nyomtatás nem sikerült: %1").arg(reason));
}

void ReportPreview::print()
{
    guarded(this, [&] {
        const auto choice = PrinterChoice::ask(this, documentName(), int(m_report.pages.size()));
        if (choice)
            printTo(choice->device(), choice->fromPage(), choice->toPage());
    });
}

void ReportPreview::showErrors(const QStringList& errors, QWidget* parent)
{
    QMessageBox box(QMessageBox::Critical, ReportEngine::errorHeading(), errors.join(u'\n'), QMessageBox::Ok, parent);
    AppDialogs::fitTitle(&box);
    box.exec();
}

#include "gui/mem_debug_form.h"

#include "core/os/allocation_counter.h"
#include "core/os/memory_status.h"
#include "gui/memory_lines.h"

#include <QHideEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

TMemDebugForm* MemDebugForm = nullptr;
bool MemDebugFormWanted = false;

TMemDebugForm* TheMemDebugForm()
{
    if (!MemDebugForm && MemDebugFormWanted) MemDebugForm = new TMemDebugForm;
    return MemDebugForm;
}

namespace {

// Rows of 18 pixels drawn the plain way: the row filled (the selected one in the
// selection colour), its text on one line 2 pixels from the left, vertically centred,
// and a focus frame around the focused row.
class FixedRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override { return {option.rect.width(), 18}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(
            option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
        }
    }
};

} // namespace

TMemDebugForm::TMemDebugForm(QWidget* parent) : T_BaseForm(QStringLiteral("MemDebugForm"), parent)
{
    setObjectName(QStringLiteral("MemDebugForm"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // 292 x 224 is the window with its frame; the list fills the 284 x 197 inside it.
    move(670, 443);
    resize(284, 197);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMemDebugForm::Timer1Timer);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setItemDelegate(new FixedRowDelegate(ListBox1));
    ListBox1->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1);
    FormCreate();
}

TMemDebugForm::~TMemDebugForm() { FormDestroy(); }

void TMemDebugForm::FormShow()
{
    if (!Timer1->isActive()) Timer1->start();
}

void TMemDebugForm::FormHide() { Timer1->stop(); }

void TMemDebugForm::showEvent(QShowEvent* event)
{
    T_BaseForm::showEvent(event);
    FormShow();
}

// Minimising is no hiding: the window system's own hide leaves the timer running.
void TMemDebugForm::hideEvent(QHideEvent* event)
{
    T_BaseForm::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void TMemDebugForm::Timer1Timer()
{
    // The counters first, before this tick allocates anything.
    const AllocationCounts counts = CurrentAllocations();
    const TMemoryStatus status = GlobalMemoryStatus();
    ListBox1->clear();
    for (const std::string& line : MemoryMonitorLines(counts, status)) ListBox1->addItem(QString::fromStdString(line));
}

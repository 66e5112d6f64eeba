#include "ChoiceField.h"

#include "Guard.h"
#include "WrappingLabel.h"
#include "model/FormModel.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

constexpr char readByItsButton[] = "ezpReadByItsButton";

// An item's text beside its radio button; a click on it selects the item.
class ItemLabel : public WrappingLabel
{
public:
    ItemLabel(const QString& text, QRadioButton* button, QWidget* parent)
        : WrappingLabel(text, parent)
        , m_button(button)
    {
        // The button reads out the item's whole text itself: screen readers
        // are not to read it again among the group's other texts.
        setProperty(readByItsButton, true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Its height follows the width it gets, as for every wrapped label:
        // a policy of its own would drop that and fix it at one width's.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_button->isEnabled()) {
            m_button->setFocus(Qt::MouseFocusReason);
            m_button->click();
        }
    }

private:
    QRadioButton* m_button;
};

// An item's text as screen readers see it: out of sight, since its button
// says it.
class ItemLabelAccessible : public QAccessibleWidget
{
public:
    explicit ItemLabelAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* itemLabelAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("WrappingLabel") && object->property(readByItsButton).toBool())
        return new ItemLabelAccessible(static_cast<QWidget*>(object));
    // The group names its buttons, as screen readers say before the chosen
    // one; as a frame of its own around them it would be named twice.
    if (className == QLatin1String("ChoiceField"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    return nullptr;
}

} // namespace

ChoiceField::ChoiceField(FormModel& model, int field, const OverlayFactory& overlays, QWidget* parent)
    : QGroupBox(model.info(field).caption, parent)
    , m_model(model)
    , m_field(field)
    , m_group(new QButtonGroup(this))
{
    static const bool installed = [] {
        QAccessible::installFactory(itemLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    const FieldInfo& info = model.info(field);
    setObjectName(info.name);
    auto* grid = new QGridLayout(this);
    const int columns = std::max(1, info.columns);
    const int rows = int((info.items.size() + columns - 1) / columns);
    for (int i = 0; i < info.items.size(); ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(info.name + QStringLiteral("_%1").arg(i));
        button->setAccessibleName(Catalogue::withoutSlots(info.items.at(i)));
        m_group->addButton(button, i);

        auto* item = new QHBoxLayout;
        item->setSpacing(4);
        item->addWidget(button, 0, Qt::AlignTop);
        // The text in pieces, with the amount a slot names between them.
        QString rest = info.items.at(i);
        for (const QString& slot : Catalogue::slotsOf(rest)) {
            const qsizetype at = rest.indexOf(u'{' + slot + u'}');
            const QString text = rest.left(at).trimmed();
            if (!text.isEmpty())
                item->addWidget(new ItemLabel(text, button, this), 0, Qt::AlignTop);
            if (QWidget* cover = overlays ? overlays(slot) : nullptr)
                item->addWidget(cover, 0, Qt::AlignTop);
            rest = rest.mid(at + slot.size() + 2);
        }
        if (const QString text = rest.trimmed(); !text.isEmpty())
            item->addWidget(new ItemLabel(text, button, this), 1, Qt::AlignTop);
        // Column by column, as the items are read.
        grid->addLayout(item, i % rows, i / rows);
    }
    showModelIndex();
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            guarded(this, [&] { m_model.setItemIndex(m_field, id); });
    });
    connect(&model, &FormModel::itemIndexChanged, this, [this](int changed) {
        if (changed == m_field)
            showModelIndex();
    });
}

void ChoiceField::showModelIndex()
{
    const int index = m_model.itemIndex(m_field);
    if (QAbstractButton* button = m_group->button(index)) {
        if (!button->isChecked())
            button->setChecked(true);
        return;
    }
    // No selection: an exclusive group cannot uncheck its last button.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

QList<QWidget*> ChoiceField::buttons() const
{
    QList<QWidget*> result;
    for (int i = 0; m_group->button(i); ++i)
        result.append(m_group->button(i));
    return result;
}

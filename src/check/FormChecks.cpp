#include "FormChecks.h"

#include "base/JsonObjectReader.h"

#include "base/Failure.h"

#include "model/FormModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using IdentifierChecks::Fault;

namespace {

const QMap<QString, Fault>& faultNames()
{
    static const QMap<QString, Fault> names = {
        {QStringLiteral("form"), Fault::Form},           {QStringLiteral("checkDigit"), Fault::CheckDigit},
        {QStringLiteral("vatCode"), Fault::VatCode},     {QStringLiteral("neverIssued"), Fault::NeverIssued},
        {QStringLiteral("birthDate"), Fault::BirthDate}, {QStringLiteral("grouping"), Fault::Grouping},
    };
    return names;
}

// What a field is called on the form: its label without the colon, or the
// caption of a field that carries its own.
QString labelOf(const FieldInfo& field)
{
    QString label = field.label.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label.isEmpty() ? field.caption.trimmed() : label;
}

bool isBlank(const FormModel& model, int field)
{
    switch (model.info(field).kind) {
    case FieldKind::Text:
    case FieldKind::Amount:
        return model.text(field).trimmed().isEmpty();
    case FieldKind::Choice:
        return model.itemIndex(field) < 0;
    case FieldKind::Date:
    case FieldKind::Check:
    case FieldKind::Grid:
        break;
    }
    return false;
}

// Where a field stands in the order the form is filled in: its section,
// then its tab position there.
std::pair<int, int> placeOf(const Catalogue& catalogue, int field)
{
    const FieldInfo& info = catalogue.fields.at(field);
    const QString panel = catalogue.panelOf(info.container);
    const auto it = std::find_if(catalogue.panels.begin(), catalogue.panels.end(),
                                 [&panel](const PanelInfo& p) { return p.name == panel; });
    return {int(it - catalogue.panels.begin()), info.tab};
}

} // namespace

const FormChecks& FormChecks::standard()
{
    static const FormChecks checks = [] {
        QFile file(QStringLiteral(":/checks.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("checks.json: the resource is missing"));
        QString error;
        FormChecks c = fromJson(file.readAll(), Catalogue::standard(), &error);
        if (!error.isEmpty())
            throw Failure(QStringLiteral("checks.json: %1").arg(error));
        return c;
    }();
    return checks;
}

FormChecks FormChecks::fromJson(const QByteArray& json, const Catalogue& catalogue, QString* error)
{
    struct KindInfo
    {
        QString name;
        Kind kind;
        QList<Fault> faults; // every fault the kind can give, each needs a message
    };
    const QList<KindInfo> kinds = {
        {QStringLiteral("taxNumber"), Kind::TaxNumber, {Fault::Form, Fault::CheckDigit, Fault::VatCode}},
        {QStringLiteral("taxIdentificationMark"),
         Kind::TaxIdentificationMark,
         {Fault::Form, Fault::CheckDigit, Fault::NeverIssued, Fault::BirthDate}},
        {QStringLiteral("bankAccount"), Kind::BankAccount, {Fault::Form, Fault::CheckDigit, Fault::Grouping}},
        {QStringLiteral("email"), Kind::Email, {Fault::Form}},
    };

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        *error = parseError.errorString();
        return {};
    }
    QString problem;
    // A field by role, of one of the given kinds; -1 and a problem otherwise.
    auto field = [&](const QJsonValue& role, std::initializer_list<FieldKind> allowed) {
        const int f = catalogue.find(role.toString());
        if (f < 0 || std::find(allowed.begin(), allowed.end(), catalogue.fields.at(f).kind) == allowed.end()) {
            if (problem.isEmpty())
                problem = QStringLiteral("no field of a fitting kind has the role \"%1\"").arg(role.toString());
            return -1;
        }
        return f;
    };
    // A message naming the labels of the given fields, %1 the first.
    auto message = [&](const QJsonValue& text, const QList<int>& fields) {
        QString m = text.toString();
        for (int i = 0; i < fields.size(); ++i) {
            if (!m.contains(u'%' + QString::number(i + 1))) {
                if (problem.isEmpty())
                    problem = QStringLiteral("the message \"%1\" does not name every field").arg(m);
                return m;
            }
        }
        for (int f : fields) {
            if (f >= 0)
                m = m.arg(labelOf(catalogue.fields.at(f)));
        }
        return m;
    };

    FormChecks c;
    c.m_catalogue = &catalogue;
    const JsonObjectReader root(document.object());
    // A key no reading asks for, named with its value.
    auto refuseUnread = [&problem](const JsonObjectReader& object, const QString& what) {
        if (const QString unknown = object.unread(); !unknown.isEmpty() && problem.isEmpty())
            problem = QStringLiteral("%1: %2").arg(what, unknown);
    };
    const QJsonArray identifiers = root.value(QLatin1String("identifiers")).toArray();
    for (const QJsonValue& value : identifiers) {
        const JsonObjectReader o(value.toObject());
        IdentifierCheck check;
        check.field = field(o.value(QLatin1String("role")), {FieldKind::Text});
        const QString kindName = o.value(QLatin1String("kind")).toString();
        const auto kind =
            std::find_if(kinds.begin(), kinds.end(), [&](const KindInfo& k) { return k.name == kindName; });
        if (kind == kinds.end()) {
            *error = QStringLiteral("unknown kind of check \"%1\"").arg(kindName);
            return {};
        }
        check.kind = kind->kind;
        if (o.contains(QLatin1String("birthDate"))) {
            check.birthDate = field(o.value(QLatin1String("birthDate")), {FieldKind::Date});
            check.birthDateWhen = field(o.value(QLatin1String("birthDateWhen")), {FieldKind::Check});
        }
        const QJsonObject messages = o.value(QLatin1String("messages")).toObject();
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if (!faultNames().contains(it.key()) || !kind->faults.contains(faultNames().value(it.key()))) {
                *error = QStringLiteral("a %1 check gives no fault \"%2\"").arg(kindName, it.key());
                return {};
            }
            check.messages.insert(faultNames().value(it.key()), message(it.value(), {check.field}));
        }
        for (Fault fault : kind->faults) {
            if (!check.messages.contains(fault)) {
                *error = QStringLiteral("a %1 check lacks the message of one of its faults").arg(kindName);
                return {};
            }
        }
        refuseUnread(o, QStringLiteral("the %1 check").arg(kindName));
        c.m_identifiers.append(check);
    }
    const QJsonArray mandatory = root.value(QLatin1String("mandatory")).toArray();
    for (const QJsonValue& value : mandatory) {
        const JsonObjectReader o(value.toObject());
        MandatoryCheck check;
        const QJsonArray anyOf = o.value(QLatin1String("anyOf")).toArray();
        for (const QJsonValue& role : anyOf)
            check.anyOf.append(field(role, {FieldKind::Text, FieldKind::Choice}));
        if (check.anyOf.isEmpty()) {
            *error = QStringLiteral("a mandatory section without fields");
            return {};
        }
        if (o.contains(QLatin1String("when"))) {
            const JsonObjectReader when(o.value(QLatin1String("when")).toObject());
            check.when = field(when.value(QLatin1String("role")), {FieldKind::Choice});
            const QString item = when.value(QLatin1String("item")).toString();
            check.whenItem = catalogue.item(check.when, item);
            refuseUnread(when, QStringLiteral("a mandatory section's condition"));
            if (check.when >= 0 && check.whenItem < 0) {
                *error = QStringLiteral("a mandatory section depends on the item %1, which its group does not have")
                             .arg(item);
                return {};
            }
        }
        check.message = message(o.value(QLatin1String("message")), check.anyOf);
        refuseUnread(o, QStringLiteral("a mandatory section"));
        c.m_mandatory.append(check);
    }
    refuseUnread(root, QStringLiteral("the table"));
    if (!problem.isEmpty()) {
        *error = problem;
        return {};
    }

    for (const IdentifierCheck& check : std::as_const(c.m_identifiers))
        c.m_fields.append(check.field);
    for (const MandatoryCheck& check : std::as_const(c.m_mandatory))
        c.m_fields.append(check.anyOf.first());
    std::sort(c.m_fields.begin(), c.m_fields.end(), [&catalogue](int a, int b) {
        return std::pair(placeOf(catalogue, a), a) < std::pair(placeOf(catalogue, b), b);
    });
    c.m_fields.erase(std::unique(c.m_fields.begin(), c.m_fields.end()), c.m_fields.end());
    for (const IdentifierCheck& check : std::as_const(c.m_identifiers))
        c.m_inputs.unite({check.field, check.birthDate, check.birthDateWhen});
    for (const MandatoryCheck& check : std::as_const(c.m_mandatory)) {
        c.m_inputs.unite(QSet<int>(check.anyOf.begin(), check.anyOf.end()));
        c.m_inputs.insert(check.when);
    }
    c.m_inputs.remove(-1);
    return c;
}

Fault FormChecks::verdict(const IdentifierCheck& check, const FormModel& model, const QString& text)
{
    switch (check.kind) {
    case Kind::TaxNumber:
        return IdentifierChecks::taxNumber(text);
    case Kind::TaxIdentificationMark: {
        // The date field always holds a date; the design's own counts as
        // none given.
        QDate born;
        if (check.birthDate >= 0 && model.isChecked(check.birthDateWhen)
            && model.date(check.birthDate) != model.info(check.birthDate).initialDate)
            born = model.date(check.birthDate);
        return IdentifierChecks::taxIdentificationMark(text, born);
    }
    case Kind::BankAccount:
        return IdentifierChecks::bankAccount(text);
    case Kind::Email:
        return IdentifierChecks::email(text);
    }
    return Fault::None;
}

QList<CheckFailure> FormChecks::evaluate(const FormModel& model, Scope scope) const
{
    Q_ASSERT(&model.catalogue() == m_catalogue);
    QList<CheckFailure> failures;
    for (const IdentifierCheck& check : m_identifiers) {
        const QString text = model.text(check.field);
        if (text.trimmed().isEmpty())
            continue;
        if (const Fault fault = verdict(check, model, text); fault != Fault::None)
            failures.append({check.field, check.messages.value(fault)});
    }
    if (scope == Scope::WithMandatorySections) {
        for (const MandatoryCheck& check : m_mandatory) {
            if (check.when >= 0 && model.itemIndex(check.when) != check.whenItem)
                continue;
            const bool filled =
                std::any_of(check.anyOf.begin(), check.anyOf.end(), [&model](int f) { return !isBlank(model, f); });
            if (!filled)
                failures.append({check.anyOf.first(), check.message});
        }
    }
    std::stable_sort(failures.begin(), failures.end(), [this](const CheckFailure& a, const CheckFailure& b) {
        return m_fields.indexOf(a.field) < m_fields.indexOf(b.field);
    });
    return failures;
}

#include "ProgramData.h"

#include "base/Failure.h"
#include "calc/Calculations.h"
#include "check/FormChecks.h"
#include "guide/GuideAnchors.h"
#include "model/FormModel.h"
#include "print/ReportTemplate.h"

#include <functional>

namespace ProgramData {

namespace {

// Runs one step; its failure is a problem found, and the step's result.
bool attempt(QStringList& found, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const Failure& failure) {
        found.append(failure.message());
        return false;
    }
}

// The rules resolve every line, role, choice item and handler they use.
void bindRules(const Catalogue& catalogue)
{
    try {
        FormModel model(catalogue, QLocale::c());
        Calculations calculations(model);
    } catch (const Failure& failure) {
        throw Failure(QStringLiteral("catalogue.json, as the calculations read it: %1").arg(failure.message()));
    }
}

// The windows find what they need.
void findWindowRoles(const Catalogue& catalogue)
{
    for (const char16_t* role : windowRoles) {
        if (catalogue.find(QStringView(role)) < 0)
            throw Failure(
                QStringLiteral("catalogue.json: the window needs a field with the role %1").arg(QStringView(role)));
    }
}

} // namespace

QStringList problems()
{
    QStringList found;
    // Everything else names fields of the catalogue.
    if (!attempt(found, [] { Catalogue::standard(); }))
        return found;
    attempt(found, [] { FormChecks::standard(); });
    attempt(found, [] { ReportTemplate::standard(); });
    attempt(found, [] { GuideAnchors::standard(); });
    attempt(found, [] { bindRules(Catalogue::standard()); });
    attempt(found, [] { findWindowRoles(Catalogue::standard()); });
    return found;
}

QStringList problems(const QByteArray& catalogueJson, const QByteArray& checksJson, const QString& reportFolder)
{
    QStringList found;
    QString error;
    const Catalogue catalogue = Catalogue::fromJson(catalogueJson, &error);
    if (!error.isEmpty())
        return {QStringLiteral("catalogue.json: %1").arg(error)};
    (void)FormChecks::fromJson(checksJson, catalogue, &error);
    if (!error.isEmpty())
        found.append(QStringLiteral("checks.json: %1").arg(error));
    const ReportTemplate report = ReportTemplate::read(reportFolder, &error);
    if (!error.isEmpty())
        found.append(QStringLiteral("report/%1").arg(error));
    else if (const QStringList mismatches = report.check(catalogue); !mismatches.isEmpty())
        found.append(QStringLiteral("report: %1").arg(mismatches.join(QStringLiteral("; "))));
    attempt(found, [&catalogue] { bindRules(catalogue); });
    attempt(found, [&catalogue] { findWindowRoles(catalogue); });
    return found;
}

} // namespace ProgramData

#include "FileReplacement.h"

namespace FileReplacement {

namespace {

bool isTemporaryNameChar(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
}

} // namespace

bool isTemporaryName(QStringView fileName, QStringView targetName)
{
    if (fileName.size() != targetName.size() + 1 + temporarySuffixLength || !fileName.startsWith(targetName)
        || fileName.at(targetName.size()) != u'.')
        return false;
    for (const QChar ch : fileName.sliced(targetName.size() + 1)) {
        if (!isTemporaryNameChar(ch))
            return false;
    }
    return true;
}

} // namespace FileReplacement

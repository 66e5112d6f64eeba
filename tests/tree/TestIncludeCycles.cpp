// No two units of the source tree (a header and its source file) include
// each other, directly or round a longer loop: a loop ties units that
// should be understood, tested and changed one at a time.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Graph = QMap<QString, QSet<QString>>;
// Files of a made-up tree: path and text.
using Files = QList<QPair<QString, QByteArray>>;

// A unit is a file's path under the root without its extension.
QString unitOf(const QString& relativePath)
{
    return relativePath.left(relativePath.lastIndexOf(u'.'));
}

// Which unit includes which, by the quoted includes that name a file under
// `root`: beside the including file, or by its path from the root.
Graph includeGraph(const QString& root)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    const QDir top(root);
    Graph graph;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString from = unitOf(top.relativeFilePath(path));
        graph[from];
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : include.globalMatch(text)) {
            const QString named = m.captured(1);
            for (const QString& candidate : {QFileInfo(path).dir().filePath(named), top.filePath(named)}) {
                if (!QFileInfo::exists(candidate))
                    continue;
                const QString to = unitOf(top.relativeFilePath(QFileInfo(candidate).canonicalFilePath()));
                if (to != from)
                    graph[from].insert(to);
                break;
            }
        }
    }
    return graph;
}

// Each loop found by a depth-first walk, as "a → b → a".
QStringList loops(const Graph& graph)
{
    QStringList found;
    QMap<QString, int> state; // 1 on the walk's path, 2 done
    QStringList path;
    std::function<void(const QString&)> walk = [&](const QString& unit) {
        state[unit] = 1;
        path.append(unit);
        QStringList next(graph.value(unit).cbegin(), graph.value(unit).cend());
        next.sort();
        for (const QString& to : next) {
            if (state.value(to) == 1) {
                QStringList loop = path.mid(path.indexOf(to));
                loop.append(to);
                found.append(loop.join(QStringLiteral(" → ")));
            } else if (state.value(to) == 0) {
                walk(to);
            }
        }
        path.removeLast();
        state[unit] = 2;
    };
    for (auto it = graph.cbegin(); it != graph.cend(); ++it) {
        if (state.value(it.key()) == 0)
            walk(it.key());
    }
    return found;
}

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestIncludeCycles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The walk finds a loop through a source file as through a header, and
    // by a path from the root as by a name beside the file.
    void findsLoops_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << Files{{"a/A.h", ""},
                                       {"a/A.cpp", "#include \"A.h\"\n#include \"b/B.h\"\n"},
                                       {"b/B.h", ""}}
                              << QStringList{};
        QTest::newRow("through a source file")
            << Files{{"p/A.h", "#include \"B.h\"\n"}, {"p/B.h", ""}, {"p/B.cpp", "#include \"A.h\"\n"}}
            << QStringList{"p/A → p/B → p/A"};
        QTest::newRow("round three, across folders") << Files{{"x/A.h", "#include \"y/B.h\"\n"},
                                                              {"y/B.h", "  #  include \"C.h\"\n"},
                                                              {"y/C.h", "#include \"x/A.h\"\n"}}
                                                     << QStringList{"x/A → y/B → y/C → x/A"};
        QTest::newRow("a system header is no unit")
            << Files{{"a/A.h", "#include <QString>\n#include \"Missing.h\"\n"}} << QStringList{};
    }

    void findsLoops()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, expected);
        QTemporaryDir root;
        for (const auto& [path, text] : files)
            write(root.filePath(path), text);
        QCOMPARE(loops(includeGraph(root.path())), expected);
    }

    void theSourceTreeHasNone()
    {
        const Graph graph = includeGraph(QStringLiteral(EZP_SOURCE_DIR "/src"));
        QVERIFY2(graph.size() > 50, "the source tree was not found");
        const QStringList found = loops(graph);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestIncludeCycles)
#include "TestIncludeCycles.moc"

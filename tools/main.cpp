// grandipeti-contenu: the teachers' tool for the word list and the sentence file.
// Without an argument it opens the teachers' window; with one, it is the command line.
#include "EditorWindow.h"
#include "content.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc <= 1)
        return editor::runEditor(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = content::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}

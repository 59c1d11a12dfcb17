// grandipeti-contenu: the teachers' tool for the word list and the sentence file.
#include "content.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = content::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}

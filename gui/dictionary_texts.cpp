/*
 * Returns the texts that the dictionary commands show, built afresh at each call with no state
 * kept. The Japanese ones go through Qt's translation under the context "DictionaryTexts"; the
 * English ones are joined from literals and what the caller passes.
 */
#include "gui/dictionary_texts.h"

#include <QCoreApplication>

QString DownloadQuestion()
{
    return QCoreApplication::translate("DictionaryTexts",
        "辞書ファイルがないですね。基本的には1行1レコー\nドの辞書があればよいのですが、このプログラムで\n"
        "Edict という辞書ファイルを使いますので、ダウン\nロードしてもらいたいんですがどうでしょうか？ご\n"
        "自分で準備するもヨシこのプログラムでダウンロー\nするもヨシ。ダウンロードしますか？");
}

QString UnpackNotice()
{
    return QCoreApplication::translate("DictionaryTexts",
        "ダウンロードが完了したので、解凍してください。\nその後プログラムと同じフォルダに辞書ファイルを\n"
        "入れてください。そのつもりで辞書ファイルを読み\n込みますので、ない場合は何回でも「ダウンロード\n"
        "しますか？」って聞きます。");
}

// The arg overload with three strings fills %1, %2 and %3 in one pass, so a file name that itself
// holds "%2" is shown as it stands; chained calls would replace it.
QString UnpackQuestion(const QString& dictionary, const QString& archive, const QString& folder)
{
    // Beside the notice before it, and in its words.
    return QCoreApplication::translate("DictionaryTexts", "辞書ファイル %1 を %2 から\n%3\nに解凍して、読み込みますか？")
        .arg(dictionary, archive, folder);
}

QString MissingDictionaryText(const QString& file)
{
    return QStringLiteral("The dictionary file \"") + file
        + QStringLiteral("\" is not there.\nThe other dictionaries are searched without it.");
}

QString UnsearchableDictionaryText(const QString& file, const QString& reason)
{
    return QStringLiteral("The dictionary file \"") + file + QStringLiteral("\" cannot be searched: ") + reason
        + QStringLiteral(".\nThe other dictionaries are searched without it.");
}

QString RefusedDictionaryText(const QString& why)
{
    return why + QStringLiteral(".\nThe other dictionaries are searched without it.");
}

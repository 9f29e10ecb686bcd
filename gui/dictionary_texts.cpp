#include "gui/dictionary_texts.h"

#include "core/encoding/ansi_codepage.h"

const std::string& DownloadQuestion()
{
    static const std::string text
        = *Utf8ToAnsi("辞書ファイルがないですね。基本的には1行1レコー\r\nドの辞書があればよいのですが、このプログラムで\r\n"
                      "Edict という辞書ファイルを使いますので、ダウン\r\nロードしてもらいたいんですがどうでしょうか？ご\r\n"
                      "自分で準備するもヨシこのプログラムでダウンロー\r\nするもヨシ。ダウンロードしますか？");
    return text;
}

const std::string& UnpackNotice()
{
    static const std::string text
        = *Utf8ToAnsi("ダウンロードが完了したので、解凍してください。\r\nその後プログラムと同じフォルダに辞書ファイルを\r\n"
                      "入れてください。そのつもりで辞書ファイルを読み\r\n込みますので、ない場合は何回でも「ダウンロード\r\n"
                      "しますか？」って聞きます。");
    return text;
}

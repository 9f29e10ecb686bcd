<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>DictionaryTexts</name>
    <message>
        <source>辞書ファイルがないですね。基本的には1行1レコー
ドの辞書があればよいのですが、このプログラムで
Edict という辞書ファイルを使いますので、ダウン
ロードしてもらいたいんですがどうでしょうか？ご
自分で準備するもヨシこのプログラムでダウンロー
するもヨシ。ダウンロードしますか？</source>
        <translation>There is no dictionary file. Any dictionary of one
record a line would do, but this program uses the
dictionary file called Edict, so I would like you
to download it: what do you say? You may prepare
it yourself, or let this program download it.
Download it now?</translation>
    </message>
    <message>
        <source>ダウンロードが完了したので、解凍してください。
その後プログラムと同じフォルダに辞書ファイルを
入れてください。そのつもりで辞書ファイルを読み
込みますので、ない場合は何回でも「ダウンロード
しますか？」って聞きます。</source>
        <translation>The download is complete: please unpack it, then
put the dictionary file in the program&apos;s folder.
The program reads the dictionary file from there,
and while it is missing it asks every time
“Download it?”.</translation>
    </message>
    <message>
        <source>辞書ファイル %1 を %2 から
%3
に解凍して、読み込みますか？</source>
        <translation>Unpack the dictionary file %1 from %2 into
%3
and load it now?</translation>
    </message>
</context>
<context>
    <name>MemoryLines</name>
    <message>
        <source>動的メモリ確保数</source>
        <translation>     Allocations</translation>
    </message>
    <message>
        <source>動的メモリ確保量</source>
        <translation>Allocated memory</translation>
    </message>
    <message>
        <source>&#x3000;使用中のメモリ</source>
        <translation>   Memory in use</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;物理メモリ</source>
        <translation> Physical memory</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;空物理メモリ</source>
        <translation>   Free physical</translation>
    </message>
    <message>
        <source>&#x3000;ページファイル</source>
        <translation>       Page file</translation>
    </message>
    <message>
        <source>空ページファイル</source>
        <translation>  Free page file</translation>
    </message>
    <message>
        <source>&#x3000;ユーザーメモリ</source>
        <translation>     User memory</translation>
    </message>
    <message>
        <source>空ユーザーメモリ</source>
        <translation>Free user memory</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source> · 索引を作成中：通常検索の結果です</source>
        <translation> · plain search while the index is built</translation>
    </message>
</context>
<context>
    <name>TLoadFileForm</name>
    <message>
        <source>経過：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>残り：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>読込：</source>
        <translation>Read:</translation>
    </message>
    <message>
        <source>全体：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>Rate:</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>AssetFolder</name>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: 書き込めません: %2</translation>
    </message>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1: フォルダを作れません</translation>
    </message>
</context>
<context>
    <name>CheckWindow</name>
    <message>
        <source>Live check</source>
        <translation>ライブチェック</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>指摘</translation>
    </message>
    <message>
        <source>Story map</source>
        <translation>ストーリーマップ</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Choice</source>
        <translation>選択肢</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>確認しています…</translation>
    </message>
    <message>
        <source>%1 error(s), %2 warning(s), %3 note(s)</source>
        <translation>エラー %1件、警告 %2件、情報 %3件</translation>
    </message>
    <message>
        <source>Cannot draw the map: %1</source>
        <translation>マップを描けません: %1</translation>
    </message>
</context>
<context>
    <name>Checker</name>
    <message>
        <source>first play</source>
        <translation>初回プレイ</translation>
    </message>
    <message>
        <source>after finishing</source>
        <translation>クリア後</translation>
    </message>
    <message>
        <source>all flags 0</source>
        <translation>フラグがすべて 0</translation>
    </message>
    <message>
        <source>flags </source>
        <translation>フラグ </translation>
    </message>
    <message>
        <source>page %1 choice %2 branches to %3, which is no page (0..301): pressing it does nothing</source>
        <translation>ページ %1 の選択肢 %2 の分岐先 %3 はページではありません（0〜301）: 押しても何も起きません</translation>
    </message>
    <message>
        <source>at-least condition</source>
        <translation>「以上」の条件</translation>
    </message>
    <message>
        <source>at-most condition</source>
        <translation>「以下」の条件</translation>
    </message>
    <message>
        <source>first effect</source>
        <translation>一つ目の効果</translation>
    </message>
    <message>
        <source>second effect</source>
        <translation>二つ目の効果</translation>
    </message>
    <message>
        <source>page %1 choice %2: the %3 names flag %4; there are flags 0..11 only (it reads 0, a change is lost)</source>
        <translation>ページ %1 の選択肢 %2: %3がフラグ %4 を指しています。フラグは0〜11しかありません（読むと0、変更は失われます）</translation>
    </message>
    <message>
        <source>page %1 choice %2 is not conditioned, so its thresholds set flag %3 to %4; there is no flag %3: nothing is set</source>
        <translation>ページ %1 の選択肢 %2 には条件がないため、しきい値がフラグ %3 を %4 にしますが、フラグ %3 はありません: 何も設定されません</translation>
    </message>
    <message>
        <source>page 0 choice %1 shows the ending from page 0, where a click on the ending picture does nothing: the reader cannot finish and the story is never recorded as finished</source>
        <translation>ページ 0 の選択肢 %1 はページ 0 からエンディングを出しますが、そこではエンディング画面をクリックしても何も起きません: 読者は終われず、クリアも記録されません</translation>
    </message>
    <message>
        <source>page %1 choice %2 stands on an empty line: the reader sees nothing to press</source>
        <translation>ページ %1 の選択肢 %2 は空の行にあります: 読者には押すものが見えません</translation>
    </message>
    <message>
        <source>flag %1 is changed (first on page %2) but no condition tests it</source>
        <translation>フラグ %1 は変えられますが（最初はページ %2）、どの条件も調べていません</translation>
    </message>
    <message>
        <source>the ending after page %1 (forward arrow)</source>
        <translation>ページ %1 の後のエンディング（送り矢印）</translation>
    </message>
    <message>
        <source>the ending by page %1 %2</source>
        <translation>ページ %1 の%2によるエンディング</translation>
    </message>
    <message>
        <source>%1 keeps the picture of page %2 (%3) on the shortest route</source>
        <translation>最短ルートでは%1はページ %2 の絵（%3）のままです</translation>
    </message>
    <message>
        <source>%1 stays empty on the shortest route</source>
        <translation>最短ルートでは%1は空のままです</translation>
    </message>
    <message>
        <source>%1 is missing: the title screen has no picture</source>
        <translation>%1 がありません: タイトル画面に絵が出ません</translation>
    </message>
    <message>
        <source>%1 is missing: the ending screen has no picture</source>
        <translation>%1 がありません: エンディング画面に絵が出ません</translation>
    </message>
    <message>
        <source>the background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>the background keeps the previous picture</source>
        <translation>背景は前の絵のままです</translation>
    </message>
    <message>
        <source>page %1: %2 is missing; %3</source>
        <translation>ページ %1: %2 がありません。%3</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>キャラクター枠 %1</translation>
    </message>
    <message>
        <source> keeps the previous picture</source>
        <translation>は前の絵のままです</translation>
    </message>
    <message>
        <source>page %1: %2 is missing; the page is silent</source>
        <translation>ページ %1: %2 がありません。このページは無音です</translation>
    </message>
    <message>
        <source>page %1: %2 and there is no forward arrow; the reader can only quit or load</source>
        <translation>ページ %1: %2。送り矢印もなく、読者は終了かロードしかできません</translation>
    </message>
    <message>
        <source>the open choices lead nowhere</source>
        <translation>開いている選択肢はどこにも進みません</translation>
    </message>
    <message>
        <source>every choice is closed</source>
        <translation>選択肢がすべて閉じています</translation>
    </message>
    <message>
        <source>first with %1</source>
        <translation>初めて起きるのは %1 のとき</translation>
    </message>
    <message>
        <source>from page %1 no ending can be reached and the reading never stops: it goes round pages %2</source>
        <translation>ページ %1 からはどのエンディングにも着けず、読み終わりません: ページ %2 を回り続けます</translation>
    </message>
    <message>
        <source>page %1 holds text or settings but no route reaches it</source>
        <translation>ページ %1 には文章か設定がありますが、どのルートからも着きません</translation>
    </message>
    <message>
        <source>page %1 is reached only %2</source>
        <translation>ページ %1 に着けるのは%2だけです</translation>
    </message>
    <message>
        <source>in the first play</source>
        <translation>初回プレイ</translation>
    </message>
    <message>
        <source>no route reaches %1 (%2)</source>
        <translation>%1にはどのルートからも着きません（%2）</translation>
    </message>
    <message>
        <source>the choice is never open</source>
        <translation>選択肢が一度も開きません</translation>
    </message>
    <message>
        <source>the page is never reached</source>
        <translation>ページに一度も着きません</translation>
    </message>
    <message>
        <source>%1 is reached %2</source>
        <translation>%1には%2着きます</translation>
    </message>
    <message>
        <source>page %1 %2 is never open: %3 never holds</source>
        <translation>ページ %1 の%2は一度も開きません: %3 が成り立ちません</translation>
    </message>
    <message>
        <source>page %1 %2 is conditioned (%3) but always open</source>
        <translation>ページ %1 の%2には条件（%3）がありますが、いつも開いています</translation>
    </message>
    <message>
        <source>page %1 %2: the change %3 of flag %4 is always cut at %5</source>
        <translation>ページ %1 の%2: フラグ %4 の変化 %3 はいつも %5 で止まります</translation>
    </message>
    <message>
        <source>page %1 may leave every choice closed with no forward arrow (not proven either way)</source>
        <translation>ページ %1 では選択肢がすべて閉じ、送り矢印もないことがあるかもしれません（どちらとも証明できません）</translation>
    </message>
    <message>
        <source>no route reaches %1</source>
        <translation>%1にはどのルートからも着きません</translation>
    </message>
    <message>
        <source>more than %1 states (%2): the exact search stopped; the findings come from the range of each flag on each page, marked approximate, without routes, and endless loops are not looked for</source>
        <translation>状態が %1 を超えました（%2）: 正確な探索を打ち切りました。指摘はページごとの各フラグの範囲から出したもので、「概算」と記し、ルートはなく、終わらない繰り返しは調べていません</translation>
    </message>
    <message>
        <source>error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>note</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>in the first play only</source>
        <translation>初回プレイでだけ</translation>
    </message>
    <message>
        <source>after finishing only</source>
        <translation>クリア後にだけ</translation>
    </message>
    <message>
        <source>in both plays</source>
        <translation>初回プレイでもクリア後でも</translation>
    </message>
    <message>
        <source>forward arrow</source>
        <translation>送り矢印</translation>
    </message>
    <message>
        <source>choice %1 %2</source>
        <translation>選択肢 %1%2</translation>
    </message>
    <message>
        <source>choice %1 「%2」</source>
        <translation>選択肢 %1「%2」</translation>
    </message>
    <message>
        <source> → ending</source>
        <translation> → エンディング</translation>
    </message>
    <message>
        <source>routes: not available: the exact search stopped at %1 states
</source>
        <translation>ルート: 出せません: 正確な探索は %1 状態で打ち切られました
</translation>
    </message>
    <message>
        <source>route %1 (%2): %3 → %4
</source>
        <translation>ルート %1（%2）: %3 → %4
</translation>
    </message>
    <message>
        <source>forward arrow only</source>
        <translation>送り矢印だけ</translation>
    </message>
    <message>
        <source>ending</source>
        <translation>エンディング</translation>
    </message>
    <message>
        <source>%1 route(s); press the forward arrow wherever no choice is named
</source>
        <translation>ルート %1 本。選択肢の書かれていないところでは送り矢印を押します
</translation>
    </message>
    <message>
        <source>%1: %2 states%3, %4 pages reached%5
</source>
        <translation>%1: %2 状態%3、到達ページ %4%5
</translation>
    </message>
    <message>
        <source> (bound reached)</source>
        <translation>（上限に達しました）</translation>
    </message>
    <message>
        <source> (at most)</source>
        <translation>（最大）</translation>
    </message>
    <message>
        <source>pictures and music: not checked (no story folder)
</source>
        <translation>絵とBGM: 調べていません（ストーリーのフォルダがありません）
</translation>
    </message>
    <message>
        <source> [approximate]</source>
        <translation> [概算]</translation>
    </message>
    <message>
        <source>  route: %1
</source>
        <translation>  ルート: %1
</translation>
    </message>
    <message>
        <source>flag ranges, %1%2: %3
</source>
        <translation>フラグの範囲、%1%2: %3
</translation>
    </message>
    <message>
        <source> (approximate)</source>
        <translation>（概算）</translation>
    </message>
    <message>
        <source>all flags stay 0</source>
        <translation>フラグはすべて 0 のまま</translation>
    </message>
    <message>
        <source>empty pages never reached: %1
</source>
        <translation>一度も着かない空のページ: %1
</translation>
    </message>
    <message>
        <source>%1 error(s), %2 warning(s)
</source>
        <translation>エラー %1 件、警告 %2 件
</translation>
    </message>
    <message>
        <source>flag %1 &gt;= %2</source>
        <translation>フラグ %1 ≧ %2</translation>
    </message>
    <message>
        <source>flag %1 &lt;= %2</source>
        <translation>フラグ %1 ≦ %2</translation>
    </message>
    <message>
        <source>flag %1 %2</source>
        <translation>フラグ %1 %2</translation>
    </message>
    <message>
        <source>flag %1 := %2</source>
        <translation>フラグ %1 を %2 に</translation>
    </message>
    <message>
        <source>
if %1</source>
        <translation>
条件 %1</translation>
    </message>
    <message>
        <source>no page %1</source>
        <translation>ページ %1 はありません</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: 書き込めません: %2</translation>
    </message>
    <message>
        <source>cannot run dot to draw the map (is Graphviz installed?)</source>
        <translation>マップを描く dot を起動できません（Graphviz は入っていますか？）</translation>
    </message>
    <message>
        <source>dot failed to draw the map: %1</source>
        <translation>dot がマップを描けませんでした: %1</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>Typing</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Setting change</source>
        <translation>設定の変更</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>ロード</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Could not save.
</source>
        <translation>セーブできませんでした。
</translation>
    </message>
    <message>
        <source>Could not load.
</source>
        <translation>ロードできませんでした。
</translation>
    </message>
    <message>
        <source>Cannot make the folder: %1</source>
        <translation>フォルダを作れません: %1</translation>
    </message>
    <message>
        <source>The file is not there: %1</source>
        <translation>ファイルがありません: %1</translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <source>cannot open for reading: %1</source>
        <translation>読み込めません: %1</translation>
    </message>
    <message>
        <source>cannot open for writing: %1</source>
        <translation>書き込み用に開けません: %1</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>書き込めません: %1</translation>
    </message>
    <message>
        <source>cannot replace the file: %1</source>
        <translation>ファイルを置き換えられません: %1</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>フォルダ %1 を作れません</translation>
    </message>
    <message>
        <source>file is %1 bytes, expected %2; read the first %3 bytes, the rest of the tables is unchanged</source>
        <translation>ファイルは %1 バイトで、%2 バイトのはずです。先頭の %3 バイトを読み、残りの表は元のままです</translation>
    </message>
    <message>
        <source>file is %1 bytes, expected %2; read the first %2, the rest is ignored</source>
        <translation>ファイルは %1 バイトで、%2 バイトのはずです。先頭の %2 バイトを読み、残りは使いません</translation>
    </message>
    <message>
        <source>file has %1 lines, expected %2; read the first %1, the rest is unchanged</source>
        <translation>ファイルは %1 行で、%2 行のはずです。先頭の %1 行を読み、残りは元のままです</translation>
    </message>
    <message>
        <source>file has more than %1 lines; read the first %1, the rest is ignored</source>
        <translation>ファイルが %1 行を超えています。先頭の %1 行を読み、残りは使いません</translation>
    </message>
    <message>
        <source>line %1 holds bytes that are not code page 932, read as U+FFFD</source>
        <translation>%1 行目にコードページ932でないバイトがあり、U+FFFD として読みました</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between two faults of one file</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file, then what is wrong with it</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>FindWindow</name>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置換</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>検索する文字列:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>置換後の文字列:</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>大文字と小文字を区別する</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文章</translation>
    </message>
    <message>
        <source>After replacing</source>
        <translation>置換後</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>%1行目</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Replace the checked places</source>
        <translation>チェックした箇所を置換</translation>
    </message>
    <message>
        <source>%1 found.</source>
        <translation>%1件見つかりました。</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>見つかりません。</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1件を置換しました。</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot; with &quot;%2&quot;</source>
        <translation>置換「%1」→「%2」</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>--lang: %1 is no language; use ja or en</source>
        <translation>--lang: %1 という言語はありません。ja か en を指定してください</translation>
    </message>
    <message>
        <source>Language of the messages: ja or en (default: the locale).</source>
        <translation>メッセージの言語: ja か en（既定はロケールに従います）。</translation>
    </message>
</context>
<context>
    <name>PlayTest</name>
    <message>
        <source>Cannot make the folder: %1</source>
        <translation>フォルダを作れません: %1</translation>
    </message>
    <message>
        <source>Cannot copy: %1</source>
        <translation>コピーできません: %1</translation>
    </message>
    <message>
        <source>Cannot make the scratch folder: %1</source>
        <translation>一時フォルダを作れません: %1</translation>
    </message>
    <message>
        <source>Cannot make the save folder: %1</source>
        <translation>セーブフォルダを作れません: %1</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Flag %1</source>
        <translation>フラグ%1</translation>
    </message>
    <message>
        <source>First play</source>
        <translation>初回プレイ</translation>
    </message>
    <message>
        <source>After finishing</source>
        <translation>クリア後</translation>
    </message>
    <message>
        <source>Back to the shortest route&apos;s flags</source>
        <translation>最短ルートのフラグに戻す</translation>
    </message>
    <message>
        <source>The flags of the shortest route to this page.</source>
        <translation>このページへの最短ルートのフラグです。</translation>
    </message>
    <message>
        <source>No route reaches this page. All flags are 0.</source>
        <translation>このページに届くルートはありません。フラグはすべて0です。</translation>
    </message>
    <message>
        <source>Looking for the route…</source>
        <translation>ルートを調べています…</translation>
    </message>
    <message>
        <source>Flags set by hand.</source>
        <translation>手で設定したフラグです。</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>使い方: %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>引数:</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[オプション]</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションの説明を表示します。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 固有のオプションも含めて説明を表示します。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>バージョンを表示します。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>不明なオプション「%1」です。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>不明なオプション: %1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>「%1」の後に値がありません。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>「%1」は値を取りません。</translation>
    </message>
</context>
<context>
    <name>StoryJson</name>
    <message>
        <source>expected an object</source>
        <translation>オブジェクトのはずです</translation>
    </message>
    <message>
        <source>missing &quot;%1&quot;</source>
        <translation>&quot;%1&quot; がありません</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;</source>
        <translation>不明なキー &quot;%1&quot; です</translation>
    </message>
    <message>
        <source>expected an array of %1</source>
        <translation>%1 個の配列のはずです</translation>
    </message>
    <message>
        <source>expected %1 entries, found %2</source>
        <translation>%1 個のはずが %2 個あります</translation>
    </message>
    <message>
        <source>expected an integer from %1 to %2, found %3</source>
        <translation>%1〜%2 の整数のはずが %3 です</translation>
    </message>
    <message>
        <source>expected a string, found %1</source>
        <translation>文字列のはずが %1 です</translation>
    </message>
    <message>
        <source>a text cannot hold a carriage return</source>
        <translation>文字列に復帰文字（CR）は入れられません</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>配列</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>何もない</translation>
    </message>
    <message>
        <source>expected %1, the page&apos;s place in the list</source>
        <translation>リストの位置どおり %1 のはずです</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>%1 行 %2 桁目</translation>
    </message>
    <message>
        <source>top level</source>
        <translation>最上位</translation>
    </message>
    <message>
        <source>expected &quot;%1&quot;</source>
        <translation>&quot;%1&quot; のはずです</translation>
    </message>
    <message>
        <source>expected %1, found %2</source>
        <translation>%1 のはずが %2 です</translation>
    </message>
    <message>
        <source>%1: no story files in %2</source>
        <translation>%1: %2 にストーリーのファイルがありません</translation>
    </message>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1: フォルダを作れません</translation>
    </message>
</context>
<context>
    <name>WebExport</name>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: 書き込めません: %2</translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation>%1: 読み込めません: %2</translation>
    </message>
    <message>
        <source>cannot run %1 to %2 (is it installed?)</source>
        <translation>%2ための %1 を起動できません（インストールされていますか？）</translation>
    </message>
    <message>
        <source>%1 failed to %2: %3</source>
        <translation>%1 で%2ことができませんでした: %3</translation>
    </message>
    <message>
        <source>%1: no such font (Debian package fonts-ipafont)</source>
        <translation>%1: そのフォントはありません（Debian のパッケージ fonts-ipafont）</translation>
    </message>
    <message>
        <source>subset %1</source>
        <translation>%1 のサブセットを作る</translation>
    </message>
    <message>
        <source>%1: no such soundfont (Debian package timgm6mb-soundfont)</source>
        <translation>%1: そのサウンドフォントはありません（Debian のパッケージ timgm6mb-soundfont）</translation>
    </message>
    <message>
        <source>%1: exists and is no web folder made by kestweb; choose another place or remove it</source>
        <translation>%1: すでにあり、kestweb が作ったウェブフォルダではありません。別の場所を選ぶか、削除してください</translation>
    </message>
    <message>
        <source>%1: cannot replace the folder</source>
        <translation>%1: フォルダを置き換えられません</translation>
    </message>
    <message>
        <source>%1: cannot write the folder</source>
        <translation>%1: フォルダを書き込めません</translation>
    </message>
    <message>
        <source>%1: is a folder; give a zip file&apos;s name</source>
        <translation>%1: フォルダです。zip ファイルの名前を指定してください</translation>
    </message>
    <message>
        <source>write the zip file</source>
        <translation>zip ファイルを書く</translation>
    </message>
    <message>
        <source>%1: cannot replace the file</source>
        <translation>%1: ファイルを置き換えられません</translation>
    </message>
    <message>
        <source>%1: cannot write the zip file</source>
        <translation>%1: zip ファイルを書き込めません</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: そのフォルダはありません</translation>
    </message>
    <message>
        <source>%1: no story: none of date/SINARIO.DAT, date/SINARIO.DAT2, date/GAME.DAT and date/GAME.DAT2 is there</source>
        <translation>%1: ストーリーがありません。date/SINARIO.DAT、date/SINARIO.DAT2、date/GAME.DAT、date/GAME.DAT2 のどれもありません</translation>
    </message>
    <message>
        <source>%1: cannot write here: %2</source>
        <translation>%1: ここには書き込めません: %2</translation>
    </message>
    <message>
        <source>%1: cannot write here</source>
        <translation>%1: ここには書き込めません</translation>
    </message>
</context>
<context>
    <name>Workbench</name>
    <message>
        <source>Play from this page</source>
        <translation>このページから再生</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Live check</source>
        <translation>ライブチェック</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置換</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Could not play.
</source>
        <translation>再生できませんでした。
</translation>
    </message>
    <message>
        <source>The player is not there: %1</source>
        <translation>プレイヤーが見つかりません: %1</translation>
    </message>
    <message>
        <source>There are changes that are not saved.
Save them before closing?</source>
        <translation>セーブしていない変更があります。
閉じる前にセーブしますか？</translation>
    </message>
    <message>
        <source>Files saved with 暗号化してセーブ cannot be loaded by the editor, so they do not count as saved.</source>
        <translation>「暗号化してセーブ」したファイルはエディタで読み込めないため、セーブには数えていません。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>セーブ</translation>
    </message>
    <message>
        <source>Don&apos;t save</source>
        <translation>保存しない</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>kestassets</name>
    <message>
        <source>Writes the demo pictures into OUTFOLDER/gra and the demo music into OUTFOLDER/bgm, replacing files of the same names; or, with --icon, the kit&apos;s icon, 256 pixels square, into FILE.png.</source>
        <translation>デモの絵を OUTFOLDER/gra に、デモのBGMを OUTFOLDER/bgm に書き出します（同じ名前のファイルは置き換えます）。--icon では、キットのアイコン（256ピクセル四方）を FILE.png に書き出します。</translation>
    </message>
    <message>
        <source>Write the kit&apos;s icon into FILE.png.</source>
        <translation>キットのアイコンを FILE.png に書き出します。</translation>
    </message>
    <message>
        <source>The story folder to write into.</source>
        <translation>書き出す先のストーリーのフォルダ。</translation>
    </message>
    <message>
        <source>--icon takes no OUTFOLDER; see --help</source>
        <translation>--icon には OUTFOLDER を付けません。--help を見てください</translation>
    </message>
    <message>
        <source>expected one OUTFOLDER; see --help</source>
        <translation>OUTFOLDER を一つ指定してください。--help を見てください</translation>
    </message>
    <message>
        <source>wrote %1 files into %2</source>
        <translation>%2 に %1 個のファイルを書き出しました</translation>
    </message>
</context>
<context>
    <name>kestcheck</name>
    <message>
        <source>Checks a story: explores every state (page and flags 0..11) a reader can reach from &quot;始める&quot;, by the forward arrow and every open choice, once in the first play (flag 11 at 0) and once after finishing (flag 11 at 1), and reports soft-locks, endless loops, unreachable pages and endings, choices that are never or always open, flag changes that are always cut, missing pictures and music, and damaged branch targets and flag numbers, each with the shortest route that shows it.
STORY is a story folder (read as the player reads it) or a .json story file.
Exit status: 0 no error found, 1 errors found, 2 bad input or output.</source>
        <translation>ストーリーを調べます。「始める」から送り矢印と開いているすべての選択肢をたどって、読者が着けるすべての状態（ページとフラグ0〜11）を、初回プレイ（フラグ11が0）とクリア後（フラグ11が1）で一度ずつ探索し、行き止まり、終わらない繰り返し、着けないページとエンディング、一度も開かない・いつも開いている選択肢、いつも止まるフラグの変化、ない絵とBGM、壊れた分岐先とフラグ番号を、それが起きる最短ルートとともに報告します。
STORY はストーリーのフォルダ（プレイヤーと同じように読みます）か .json のストーリーファイルです。
終了コード: 0 エラーなし、1 エラーあり、2 入出力の誤り。</translation>
    </message>
    <message>
        <source>Write the report (or the routes) as JSON.</source>
        <translation>報告（またはルート）を JSON で書き出します。</translation>
    </message>
    <message>
        <source>Print choice sequences that together visit every reachable page and take every open choice, instead of the findings.</source>
        <translation>指摘の代わりに、着けるすべてのページを通り、開くすべての選択肢を選ぶ選択の並びを表示します。</translation>
    </message>
    <message>
        <source>Also write the story map to FILE: .dot as Graphviz text, .svg drawn by Graphviz&apos;s dot.</source>
        <translation>ストーリーマップも FILE に書き出します。.dot は Graphviz のテキスト、.svg は Graphviz の dot で描いた図です。</translation>
    </message>
    <message>
        <source>Bound on the states of each play (default %1); beyond it the findings come from per-flag ranges.</source>
        <translation>プレイごとの状態数の上限（既定 %1）。超えると、指摘はフラグごとの範囲から出します。</translation>
    </message>
    <message>
        <source>Read only the plain pair of the folder.</source>
        <translation>フォルダの平文の組だけを読みます。</translation>
    </message>
    <message>
        <source>Folder whose gra/ and bgm/ are checked (default: the story folder; none for a .json story).</source>
        <translation>gra/ と bgm/ を調べるフォルダ（既定はストーリーのフォルダ。.json のストーリーでは調べません）。</translation>
    </message>
    <message>
        <source>A story folder or a .json story file.</source>
        <translation>ストーリーのフォルダか .json のストーリーファイル。</translation>
    </message>
    <message>
        <source>expected one STORY; see --help</source>
        <translation>STORY を一つ指定してください。--help を見てください</translation>
    </message>
    <message>
        <source>--max-states: %1 is not a number of states</source>
        <translation>--max-states: %1 は状態の数ではありません</translation>
    </message>
    <message>
        <source>--map: %1 must end in .svg or .dot</source>
        <translation>--map: %1 は .svg か .dot で終わる名前にしてください</translation>
    </message>
    <message>
        <source>--plain needs a story folder, not %1</source>
        <translation>--plain にはストーリーのフォルダが要ります（%1 ではなく）</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: そのフォルダはありません</translation>
    </message>
    <message>
        <source>--assets: %1: no such folder</source>
        <translation>--assets: %1: そのフォルダはありません</translation>
    </message>
</context>
<context>
    <name>kestconv</name>
    <message>
        <source>warning: %1</source>
        <translation>警告: %1</translation>
    </message>
    <message>
        <source>Converts a story between a story folder (the folder that holds date/) and a JSON file.
A folder is read as the player reads it: for the tables GAME.DAT, else GAME.DAT2; for the text SINARIO.DAT, else SINARIO.DAT2.
A folder is written as the plain pair GAME.DAT2 and SINARIO.DAT2, date/ created if missing.</source>
        <translation>ストーリーを、ストーリーのフォルダ（date/ のあるフォルダ）と JSON ファイルのあいだで変換します。
フォルダはプレイヤーと同じように読みます: 表は GAME.DAT、なければ GAME.DAT2、文章は SINARIO.DAT、なければ SINARIO.DAT2。
フォルダには平文の組 GAME.DAT2 と SINARIO.DAT2 を書き出します。date/ がなければ作ります。</translation>
    </message>
    <message>
        <source>Read only the plain pair of the FROM folder.</source>
        <translation>FROM のフォルダの平文の組だけを読みます。</translation>
    </message>
    <message>
        <source>Write the protected pair GAME.DAT and SINARIO.DAT into the TO folder.</source>
        <translation>TO のフォルダに保護された組 GAME.DAT と SINARIO.DAT を書き出します。</translation>
    </message>
    <message>
        <source>A story folder or a .json file to read.</source>
        <translation>読むストーリーのフォルダか .json ファイル。</translation>
    </message>
    <message>
        <source>A story folder or a .json file to write.</source>
        <translation>書き出すストーリーのフォルダか .json ファイル。</translation>
    </message>
    <message>
        <source>expected FROM and TO; see --help</source>
        <translation>FROM と TO を指定してください。--help を見てください</translation>
    </message>
    <message>
        <source>--plain needs a story folder to read from, not %1</source>
        <translation>--plain には読み込むストーリーのフォルダが要ります（%1 ではなく）</translation>
    </message>
    <message>
        <source>--protected needs a story folder to write to, not %1</source>
        <translation>--protected には書き出すストーリーのフォルダが要ります（%1 ではなく）</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: そのフォルダはありません</translation>
    </message>
    <message>
        <source>%1: %2: code page 932 cannot hold some characters of this text; they are stored as &apos;?&apos;</source>
        <translation>%1: %2: この文字列にはコードページ932で表せない文字があり、「?」として保存されます</translation>
    </message>
    <message>
        <source>%1: %2 more texts like these</source>
        <translation>%1: 同じような文字列がほかに %2 個あります</translation>
    </message>
</context>
<context>
    <name>kestweb</name>
    <message>
        <source>Writes a web folder that plays the story of GAMEFOLDER in a browser: index.html, the reader and its engine, the story files, gra/ and bgm/, the fonts subset to the story&apos;s characters and the soundfont. Any static web server serves it; try it with
  python3 -m http.server -d OUT
Exit status: 0 written, 1 could not be written, 2 bad command line or game folder.</source>
        <translation>GAMEFOLDER のストーリーをブラウザで読めるウェブフォルダを書き出します: index.html、リーダーとそのエンジン、ストーリーのファイル、gra/ と bgm/、ストーリーの文字だけに絞ったフォント、サウンドフォント。どんな静的ウェブサーバーでも配信できます。試すには
  python3 -m http.server -d OUT
終了コード: 0 書き出した、1 書き出せなかった、2 コマンドラインかゲームのフォルダの誤り。</translation>
    </message>
    <message>
        <source>Write the web folder as one zip file OUT.</source>
        <translation>ウェブフォルダを一つの zip ファイル OUT として書き出します。</translation>
    </message>
    <message>
        <source>The game folder: date/, gra/ and bgm/.</source>
        <translation>ゲームのフォルダ（date/、gra/、bgm/ のあるフォルダ）。</translation>
    </message>
    <message>
        <source>The web folder (or zip file) to write.</source>
        <translation>書き出すウェブフォルダ（または zip ファイル）。</translation>
    </message>
    <message>
        <source>give GAMEFOLDER and OUT (see --help)</source>
        <translation>GAMEFOLDER と OUT を指定してください（--help を見てください）</translation>
    </message>
</context>
</TS>

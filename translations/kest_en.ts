<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AssetFolder</name>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: cannot write: %2</translation>
    </message>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1: cannot create the folder</translation>
    </message>
</context>
<context>
    <name>CheckWindow</name>
    <message>
        <source>Live check</source>
        <translation>Live check</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>Story map</source>
        <translation>Story map</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Choice</source>
        <translation>Choice</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>%1 error(s), %2 warning(s), %3 note(s)</source>
        <translation>%1 error(s), %2 warning(s), %3 note(s)</translation>
    </message>
    <message>
        <source>Cannot draw the map: %1</source>
        <translation>Cannot draw the map: %1</translation>
    </message>
</context>
<context>
    <name>Checker</name>
    <message>
        <source>first play</source>
        <translation>first play</translation>
    </message>
    <message>
        <source>after finishing</source>
        <translation>after finishing</translation>
    </message>
    <message>
        <source>all flags 0</source>
        <translation>all flags 0</translation>
    </message>
    <message>
        <source>flags </source>
        <translation>flags </translation>
    </message>
    <message>
        <source>page %1 choice %2 branches to %3, which is no page (0..301): pressing it does nothing</source>
        <translation>page %1 choice %2 branches to %3, which is no page (0..301): pressing it does nothing</translation>
    </message>
    <message>
        <source>at-least condition</source>
        <translation>at-least condition</translation>
    </message>
    <message>
        <source>at-most condition</source>
        <translation>at-most condition</translation>
    </message>
    <message>
        <source>first effect</source>
        <translation>first effect</translation>
    </message>
    <message>
        <source>second effect</source>
        <translation>second effect</translation>
    </message>
    <message>
        <source>page %1 choice %2: the %3 names flag %4; there are flags 0..11 only (it reads 0, a change is lost)</source>
        <translation>page %1 choice %2: the %3 names flag %4; there are flags 0..11 only (it reads 0, a change is lost)</translation>
    </message>
    <message>
        <source>page %1 choice %2 is not conditioned, so its thresholds set flag %3 to %4; there is no flag %3: nothing is set</source>
        <translation>page %1 choice %2 is not conditioned, so its thresholds set flag %3 to %4; there is no flag %3: nothing is set</translation>
    </message>
    <message>
        <source>page 0 choice %1 shows the ending from page 0, where a click on the ending picture does nothing: the reader cannot finish and the story is never recorded as finished</source>
        <translation>page 0 choice %1 shows the ending from page 0, where a click on the ending picture does nothing: the reader cannot finish and the story is never recorded as finished</translation>
    </message>
    <message>
        <source>page %1 choice %2 stands on an empty line: the reader sees nothing to press</source>
        <translation>page %1 choice %2 stands on an empty line: the reader sees nothing to press</translation>
    </message>
    <message>
        <source>flag %1 is changed (first on page %2) but no condition tests it</source>
        <translation>flag %1 is changed (first on page %2) but no condition tests it</translation>
    </message>
    <message>
        <source>the ending after page %1 (forward arrow)</source>
        <translation>the ending after page %1 (forward arrow)</translation>
    </message>
    <message>
        <source>the ending by page %1 %2</source>
        <translation>the ending by page %1 %2</translation>
    </message>
    <message>
        <source>%1 keeps the picture of page %2 (%3) on the shortest route</source>
        <translation>%1 keeps the picture of page %2 (%3) on the shortest route</translation>
    </message>
    <message>
        <source>%1 stays empty on the shortest route</source>
        <translation>%1 stays empty on the shortest route</translation>
    </message>
    <message>
        <source>%1 is missing: the title screen has no picture</source>
        <translation>%1 is missing: the title screen has no picture</translation>
    </message>
    <message>
        <source>%1 is missing: the ending screen has no picture</source>
        <translation>%1 is missing: the ending screen has no picture</translation>
    </message>
    <message>
        <source>the background</source>
        <translation>the background</translation>
    </message>
    <message>
        <source>the background keeps the previous picture</source>
        <translation>the background keeps the previous picture</translation>
    </message>
    <message>
        <source>page %1: %2 is missing; %3</source>
        <translation>page %1: %2 is missing; %3</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>slot %1</translation>
    </message>
    <message>
        <source> keeps the previous picture</source>
        <translation> keeps the previous picture</translation>
    </message>
    <message>
        <source>page %1: %2 is missing; the page is silent</source>
        <translation>page %1: %2 is missing; the page is silent</translation>
    </message>
    <message>
        <source>page %1: %2 and there is no forward arrow; the reader can only quit or load</source>
        <translation>page %1: %2 and there is no forward arrow; the reader can only quit or load</translation>
    </message>
    <message>
        <source>the open choices lead nowhere</source>
        <translation>the open choices lead nowhere</translation>
    </message>
    <message>
        <source>every choice is closed</source>
        <translation>every choice is closed</translation>
    </message>
    <message>
        <source>first with %1</source>
        <translation>first with %1</translation>
    </message>
    <message>
        <source>from page %1 no ending can be reached and the reading never stops: it goes round pages %2</source>
        <translation>from page %1 no ending can be reached and the reading never stops: it goes round pages %2</translation>
    </message>
    <message>
        <source>page %1 holds text or settings but no route reaches it</source>
        <translation>page %1 holds text or settings but no route reaches it</translation>
    </message>
    <message>
        <source>page %1 is reached only %2</source>
        <translation>page %1 is reached only %2</translation>
    </message>
    <message>
        <source>in the first play</source>
        <translation>in the first play</translation>
    </message>
    <message>
        <source>no route reaches %1 (%2)</source>
        <translation>no route reaches %1 (%2)</translation>
    </message>
    <message>
        <source>the choice is never open</source>
        <translation>the choice is never open</translation>
    </message>
    <message>
        <source>the page is never reached</source>
        <translation>the page is never reached</translation>
    </message>
    <message>
        <source>%1 is reached %2</source>
        <translation>%1 is reached %2</translation>
    </message>
    <message>
        <source>page %1 %2 is never open: %3 never holds</source>
        <translation>page %1 %2 is never open: %3 never holds</translation>
    </message>
    <message>
        <source>page %1 %2 is conditioned (%3) but always open</source>
        <translation>page %1 %2 is conditioned (%3) but always open</translation>
    </message>
    <message>
        <source>page %1 %2: the change %3 of flag %4 is always cut at %5</source>
        <translation>page %1 %2: the change %3 of flag %4 is always cut at %5</translation>
    </message>
    <message>
        <source>page %1 may leave every choice closed with no forward arrow (not proven either way)</source>
        <translation>page %1 may leave every choice closed with no forward arrow (not proven either way)</translation>
    </message>
    <message>
        <source>no route reaches %1</source>
        <translation>no route reaches %1</translation>
    </message>
    <message>
        <source>more than %1 states (%2): the exact search stopped; the findings come from the range of each flag on each page, marked approximate, without routes, and endless loops are not looked for</source>
        <translation>more than %1 states (%2): the exact search stopped; the findings come from the range of each flag on each page, marked approximate, without routes, and endless loops are not looked for</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>note</source>
        <translation>note</translation>
    </message>
    <message>
        <source>in the first play only</source>
        <translation>in the first play only</translation>
    </message>
    <message>
        <source>after finishing only</source>
        <translation>after finishing only</translation>
    </message>
    <message>
        <source>in both plays</source>
        <translation>in both plays</translation>
    </message>
    <message>
        <source>forward arrow</source>
        <translation>forward arrow</translation>
    </message>
    <message>
        <source>choice %1 %2</source>
        <translation>choice %1 %2</translation>
    </message>
    <message>
        <source>choice %1 「%2」</source>
        <translation>choice %1 「%2」</translation>
    </message>
    <message>
        <source> → ending</source>
        <translation> → ending</translation>
    </message>
    <message>
        <source>routes: not available: the exact search stopped at %1 states
</source>
        <translation>routes: not available: the exact search stopped at %1 states
</translation>
    </message>
    <message>
        <source>route %1 (%2): %3 → %4
</source>
        <translation>route %1 (%2): %3 → %4
</translation>
    </message>
    <message>
        <source>forward arrow only</source>
        <translation>forward arrow only</translation>
    </message>
    <message>
        <source>ending</source>
        <translation>ending</translation>
    </message>
    <message>
        <source>%1 route(s); press the forward arrow wherever no choice is named
</source>
        <translation>%1 route(s); press the forward arrow wherever no choice is named
</translation>
    </message>
    <message>
        <source>%1: %2 states%3, %4 pages reached%5
</source>
        <translation>%1: %2 states%3, %4 pages reached%5
</translation>
    </message>
    <message>
        <source> (bound reached)</source>
        <translation> (bound reached)</translation>
    </message>
    <message>
        <source> (at most)</source>
        <translation> (at most)</translation>
    </message>
    <message>
        <source>pictures and music: not checked (no story folder)
</source>
        <translation>pictures and music: not checked (no story folder)
</translation>
    </message>
    <message>
        <source> [approximate]</source>
        <translation> [approximate]</translation>
    </message>
    <message>
        <source>  route: %1
</source>
        <translation>  route: %1
</translation>
    </message>
    <message>
        <source>flag ranges, %1%2: %3
</source>
        <translation>flag ranges, %1%2: %3
</translation>
    </message>
    <message>
        <source> (approximate)</source>
        <translation> (approximate)</translation>
    </message>
    <message>
        <source>all flags stay 0</source>
        <translation>all flags stay 0</translation>
    </message>
    <message>
        <source>empty pages never reached: %1
</source>
        <translation>empty pages never reached: %1
</translation>
    </message>
    <message>
        <source>%1 error(s), %2 warning(s)
</source>
        <translation>%1 error(s), %2 warning(s)
</translation>
    </message>
    <message>
        <source>flag %1 &gt;= %2</source>
        <translation>flag %1 &gt;= %2</translation>
    </message>
    <message>
        <source>flag %1 &lt;= %2</source>
        <translation>flag %1 &lt;= %2</translation>
    </message>
    <message>
        <source>flag %1 %2</source>
        <translation>flag %1 %2</translation>
    </message>
    <message>
        <source>flag %1 := %2</source>
        <translation>flag %1 := %2</translation>
    </message>
    <message>
        <source>
if %1</source>
        <translation>
if %1</translation>
    </message>
    <message>
        <source>no page %1</source>
        <translation>no page %1</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: cannot write: %2</translation>
    </message>
    <message>
        <source>cannot run dot to draw the map (is Graphviz installed?)</source>
        <translation>cannot run dot to draw the map (is Graphviz installed?)</translation>
    </message>
    <message>
        <source>dot failed to draw the map: %1</source>
        <translation>dot failed to draw the map: %1</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>Typing</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>Setting change</source>
        <translation>Setting change</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Could not save.
</source>
        <translation>Could not save.
</translation>
    </message>
    <message>
        <source>Could not load.
</source>
        <translation>Could not load.
</translation>
    </message>
    <message>
        <source>Cannot make the folder: %1</source>
        <translation>Cannot make the folder: %1</translation>
    </message>
    <message>
        <source>The file is not there: %1</source>
        <translation>The file is not there: %1</translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <source>cannot open for reading: %1</source>
        <translation>cannot open for reading: %1</translation>
    </message>
    <message>
        <source>cannot open for writing: %1</source>
        <translation>cannot open for writing: %1</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>cannot write: %1</translation>
    </message>
    <message>
        <source>cannot replace the file: %1</source>
        <translation>cannot replace the file: %1</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>file is %1 bytes, expected %2; read the first %3 bytes, the rest of the tables is unchanged</source>
        <translation>file is %1 bytes, expected %2; read the first %3 bytes, the rest of the tables is unchanged</translation>
    </message>
    <message>
        <source>file is %1 bytes, expected %2; read the first %2, the rest is ignored</source>
        <translation>file is %1 bytes, expected %2; read the first %2, the rest is ignored</translation>
    </message>
    <message>
        <source>file has %1 lines, expected %2; read the first %1, the rest is unchanged</source>
        <translation>file has %1 lines, expected %2; read the first %1, the rest is unchanged</translation>
    </message>
    <message>
        <source>file has more than %1 lines; read the first %1, the rest is ignored</source>
        <translation>file has more than %1 lines; read the first %1, the rest is ignored</translation>
    </message>
    <message>
        <source>line %1 holds bytes that are not code page 932, read as U+FFFD</source>
        <translation>line %1 holds bytes that are not code page 932, read as U+FFFD</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between two faults of one file</comment>
        <translation>; </translation>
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
        <translation>Find</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>After replacing</source>
        <translation>After replacing</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Replace the checked places</source>
        <translation>Replace the checked places</translation>
    </message>
    <message>
        <source>%1 found.</source>
        <translation>%1 found.</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>Not found.</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1 replaced.</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot; with &quot;%2&quot;</source>
        <translation>Replace &quot;%1&quot; with &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>--lang: %1 is no language; use ja or en</source>
        <translation>--lang: %1 is no language; use ja or en</translation>
    </message>
    <message>
        <source>Language of the messages: ja or en (default: the locale).</source>
        <translation>Language of the messages: ja or en (default: the locale).</translation>
    </message>
</context>
<context>
    <name>PlayTest</name>
    <message>
        <source>Cannot make the folder: %1</source>
        <translation>Cannot make the folder: %1</translation>
    </message>
    <message>
        <source>Cannot copy: %1</source>
        <translation>Cannot copy: %1</translation>
    </message>
    <message>
        <source>Cannot make the scratch folder: %1</source>
        <translation>Cannot make the scratch folder: %1</translation>
    </message>
    <message>
        <source>Cannot make the save folder: %1</source>
        <translation>Cannot make the save folder: %1</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Flag %1</source>
        <translation>Flag %1</translation>
    </message>
    <message>
        <source>First play</source>
        <translation>First play</translation>
    </message>
    <message>
        <source>After finishing</source>
        <translation>After finishing</translation>
    </message>
    <message>
        <source>Back to the shortest route&apos;s flags</source>
        <translation>Back to the shortest route&apos;s flags</translation>
    </message>
    <message>
        <source>The flags of the shortest route to this page.</source>
        <translation>The flags of the shortest route to this page.</translation>
    </message>
    <message>
        <source>No route reaches this page. All flags are 0.</source>
        <translation>No route reaches this page. All flags are 0.</translation>
    </message>
    <message>
        <source>Looking for the route…</source>
        <translation>Looking for the route…</translation>
    </message>
    <message>
        <source>Flags set by hand.</source>
        <translation>Flags set by hand.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Displays help including Qt specific options.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>StoryJson</name>
    <message>
        <source>expected an object</source>
        <translation>expected an object</translation>
    </message>
    <message>
        <source>missing &quot;%1&quot;</source>
        <translation>missing &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;</source>
        <translation>unknown key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>expected an array of %1</source>
        <translation>expected an array of %1</translation>
    </message>
    <message>
        <source>expected %1 entries, found %2</source>
        <translation>expected %1 entries, found %2</translation>
    </message>
    <message>
        <source>expected an integer from %1 to %2, found %3</source>
        <translation>expected an integer from %1 to %2, found %3</translation>
    </message>
    <message>
        <source>expected a string, found %1</source>
        <translation>expected a string, found %1</translation>
    </message>
    <message>
        <source>a text cannot hold a carriage return</source>
        <translation>a text cannot hold a carriage return</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>expected %1, the page&apos;s place in the list</source>
        <translation>expected %1, the page&apos;s place in the list</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>top level</source>
        <translation>top level</translation>
    </message>
    <message>
        <source>expected &quot;%1&quot;</source>
        <translation>expected &quot;%1&quot;</translation>
    </message>
    <message>
        <source>expected %1, found %2</source>
        <translation>expected %1, found %2</translation>
    </message>
    <message>
        <source>%1: no story files in %2</source>
        <translation>%1: no story files in %2</translation>
    </message>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1: cannot create the folder</translation>
    </message>
</context>
<context>
    <name>WebExport</name>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: cannot write: %2</translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation>%1: cannot read: %2</translation>
    </message>
    <message>
        <source>cannot run %1 to %2 (is it installed?)</source>
        <translation>cannot run %1 to %2 (is it installed?)</translation>
    </message>
    <message>
        <source>%1 failed to %2: %3</source>
        <translation>%1 failed to %2: %3</translation>
    </message>
    <message>
        <source>%1: no such font (Debian package fonts-ipafont)</source>
        <translation>%1: no such font (Debian package fonts-ipafont)</translation>
    </message>
    <message>
        <source>subset %1</source>
        <translation>subset %1</translation>
    </message>
    <message>
        <source>%1: no such soundfont (Debian package timgm6mb-soundfont)</source>
        <translation>%1: no such soundfont (Debian package timgm6mb-soundfont)</translation>
    </message>
    <message>
        <source>%1: exists and is no web folder made by kestweb; choose another place or remove it</source>
        <translation>%1: exists and is no web folder made by kestweb; choose another place or remove it</translation>
    </message>
    <message>
        <source>%1: cannot replace the folder</source>
        <translation>%1: cannot replace the folder</translation>
    </message>
    <message>
        <source>%1: cannot write the folder</source>
        <translation>%1: cannot write the folder</translation>
    </message>
    <message>
        <source>%1: is a folder; give a zip file&apos;s name</source>
        <translation>%1: is a folder; give a zip file&apos;s name</translation>
    </message>
    <message>
        <source>write the zip file</source>
        <translation>write the zip file</translation>
    </message>
    <message>
        <source>%1: cannot replace the file</source>
        <translation>%1: cannot replace the file</translation>
    </message>
    <message>
        <source>%1: cannot write the zip file</source>
        <translation>%1: cannot write the zip file</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: no such folder</translation>
    </message>
    <message>
        <source>%1: no story: none of date/SINARIO.DAT, date/SINARIO.DAT2, date/GAME.DAT and date/GAME.DAT2 is there</source>
        <translation>%1: no story: none of date/SINARIO.DAT, date/SINARIO.DAT2, date/GAME.DAT and date/GAME.DAT2 is there</translation>
    </message>
    <message>
        <source>%1: cannot write here: %2</source>
        <translation>%1: cannot write here: %2</translation>
    </message>
    <message>
        <source>%1: cannot write here</source>
        <translation>%1: cannot write here</translation>
    </message>
</context>
<context>
    <name>Workbench</name>
    <message>
        <source>Play from this page</source>
        <translation>Play from this page</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Live check</source>
        <translation>Live check</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Could not play.
</source>
        <translation>Could not play.
</translation>
    </message>
    <message>
        <source>The player is not there: %1</source>
        <translation>The player is not there: %1</translation>
    </message>
    <message>
        <source>There are changes that are not saved.
Save them before closing?</source>
        <translation>There are changes that are not saved.
Save them before closing?</translation>
    </message>
    <message>
        <source>Files saved with 暗号化してセーブ cannot be loaded by the editor, so they do not count as saved.</source>
        <translation>Files saved with 暗号化してセーブ cannot be loaded by the editor, so they do not count as saved.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Don&apos;t save</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kestassets</name>
    <message>
        <source>Writes the demo pictures into OUTFOLDER/gra and the demo music into OUTFOLDER/bgm, replacing files of the same names; or, with --icon, the kit&apos;s icon, 256 pixels square, into FILE.png.</source>
        <translation>Writes the demo pictures into OUTFOLDER/gra and the demo music into OUTFOLDER/bgm, replacing files of the same names; or, with --icon, the kit&apos;s icon, 256 pixels square, into FILE.png.</translation>
    </message>
    <message>
        <source>Write the kit&apos;s icon into FILE.png.</source>
        <translation>Write the kit&apos;s icon into FILE.png.</translation>
    </message>
    <message>
        <source>The story folder to write into.</source>
        <translation>The story folder to write into.</translation>
    </message>
    <message>
        <source>--icon takes no OUTFOLDER; see --help</source>
        <translation>--icon takes no OUTFOLDER; see --help</translation>
    </message>
    <message>
        <source>expected one OUTFOLDER; see --help</source>
        <translation>expected one OUTFOLDER; see --help</translation>
    </message>
    <message>
        <source>wrote %1 files into %2</source>
        <translation>wrote %1 files into %2</translation>
    </message>
</context>
<context>
    <name>kestcheck</name>
    <message>
        <source>Checks a story: explores every state (page and flags 0..11) a reader can reach from &quot;始める&quot;, by the forward arrow and every open choice, once in the first play (flag 11 at 0) and once after finishing (flag 11 at 1), and reports soft-locks, endless loops, unreachable pages and endings, choices that are never or always open, flag changes that are always cut, missing pictures and music, and damaged branch targets and flag numbers, each with the shortest route that shows it.
STORY is a story folder (read as the player reads it) or a .json story file.
Exit status: 0 no error found, 1 errors found, 2 bad input or output.</source>
        <translation>Checks a story: explores every state (page and flags 0..11) a reader can reach from &quot;始める&quot;, by the forward arrow and every open choice, once in the first play (flag 11 at 0) and once after finishing (flag 11 at 1), and reports soft-locks, endless loops, unreachable pages and endings, choices that are never or always open, flag changes that are always cut, missing pictures and music, and damaged branch targets and flag numbers, each with the shortest route that shows it.
STORY is a story folder (read as the player reads it) or a .json story file.
Exit status: 0 no error found, 1 errors found, 2 bad input or output.</translation>
    </message>
    <message>
        <source>Write the report (or the routes) as JSON.</source>
        <translation>Write the report (or the routes) as JSON.</translation>
    </message>
    <message>
        <source>Print choice sequences that together visit every reachable page and take every open choice, instead of the findings.</source>
        <translation>Print choice sequences that together visit every reachable page and take every open choice, instead of the findings.</translation>
    </message>
    <message>
        <source>Also write the story map to FILE: .dot as Graphviz text, .svg drawn by Graphviz&apos;s dot.</source>
        <translation>Also write the story map to FILE: .dot as Graphviz text, .svg drawn by Graphviz&apos;s dot.</translation>
    </message>
    <message>
        <source>Bound on the states of each play (default %1); beyond it the findings come from per-flag ranges.</source>
        <translation>Bound on the states of each play (default %1); beyond it the findings come from per-flag ranges.</translation>
    </message>
    <message>
        <source>Read only the plain pair of the folder.</source>
        <translation>Read only the plain pair of the folder.</translation>
    </message>
    <message>
        <source>Folder whose gra/ and bgm/ are checked (default: the story folder; none for a .json story).</source>
        <translation>Folder whose gra/ and bgm/ are checked (default: the story folder; none for a .json story).</translation>
    </message>
    <message>
        <source>A story folder or a .json story file.</source>
        <translation>A story folder or a .json story file.</translation>
    </message>
    <message>
        <source>expected one STORY; see --help</source>
        <translation>expected one STORY; see --help</translation>
    </message>
    <message>
        <source>--max-states: %1 is not a number of states</source>
        <translation>--max-states: %1 is not a number of states</translation>
    </message>
    <message>
        <source>--map: %1 must end in .svg or .dot</source>
        <translation>--map: %1 must end in .svg or .dot</translation>
    </message>
    <message>
        <source>--plain needs a story folder, not %1</source>
        <translation>--plain needs a story folder, not %1</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: no such folder</translation>
    </message>
    <message>
        <source>--assets: %1: no such folder</source>
        <translation>--assets: %1: no such folder</translation>
    </message>
</context>
<context>
    <name>kestconv</name>
    <message>
        <source>warning: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>Converts a story between a story folder (the folder that holds date/) and a JSON file.
A folder is read as the player reads it: for the tables GAME.DAT, else GAME.DAT2; for the text SINARIO.DAT, else SINARIO.DAT2.
A folder is written as the plain pair GAME.DAT2 and SINARIO.DAT2, date/ created if missing.</source>
        <translation>Converts a story between a story folder (the folder that holds date/) and a JSON file.
A folder is read as the player reads it: for the tables GAME.DAT, else GAME.DAT2; for the text SINARIO.DAT, else SINARIO.DAT2.
A folder is written as the plain pair GAME.DAT2 and SINARIO.DAT2, date/ created if missing.</translation>
    </message>
    <message>
        <source>Read only the plain pair of the FROM folder.</source>
        <translation>Read only the plain pair of the FROM folder.</translation>
    </message>
    <message>
        <source>Write the protected pair GAME.DAT and SINARIO.DAT into the TO folder.</source>
        <translation>Write the protected pair GAME.DAT and SINARIO.DAT into the TO folder.</translation>
    </message>
    <message>
        <source>A story folder or a .json file to read.</source>
        <translation>A story folder or a .json file to read.</translation>
    </message>
    <message>
        <source>A story folder or a .json file to write.</source>
        <translation>A story folder or a .json file to write.</translation>
    </message>
    <message>
        <source>expected FROM and TO; see --help</source>
        <translation>expected FROM and TO; see --help</translation>
    </message>
    <message>
        <source>--plain needs a story folder to read from, not %1</source>
        <translation>--plain needs a story folder to read from, not %1</translation>
    </message>
    <message>
        <source>--protected needs a story folder to write to, not %1</source>
        <translation>--protected needs a story folder to write to, not %1</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: no such folder</translation>
    </message>
    <message>
        <source>%1: %2: code page 932 cannot hold some characters of this text; they are stored as &apos;?&apos;</source>
        <translation>%1: %2: code page 932 cannot hold some characters of this text; they are stored as &apos;?&apos;</translation>
    </message>
    <message>
        <source>%1: %2 more texts like these</source>
        <translation>%1: %2 more texts like these</translation>
    </message>
</context>
<context>
    <name>kestweb</name>
    <message>
        <source>Writes a web folder that plays the story of GAMEFOLDER in a browser: index.html, the reader and its engine, the story files, gra/ and bgm/, the fonts subset to the story&apos;s characters and the soundfont. Any static web server serves it; try it with
  python3 -m http.server -d OUT
Exit status: 0 written, 1 could not be written, 2 bad command line or game folder.</source>
        <translation>Writes a web folder that plays the story of GAMEFOLDER in a browser: index.html, the reader and its engine, the story files, gra/ and bgm/, the fonts subset to the story&apos;s characters and the soundfont. Any static web server serves it; try it with
  python3 -m http.server -d OUT
Exit status: 0 written, 1 could not be written, 2 bad command line or game folder.</translation>
    </message>
    <message>
        <source>Write the web folder as one zip file OUT.</source>
        <translation>Write the web folder as one zip file OUT.</translation>
    </message>
    <message>
        <source>The game folder: date/, gra/ and bgm/.</source>
        <translation>The game folder: date/, gra/ and bgm/.</translation>
    </message>
    <message>
        <source>The web folder (or zip file) to write.</source>
        <translation>The web folder (or zip file) to write.</translation>
    </message>
    <message>
        <source>give GAMEFOLDER and OUT (see --help)</source>
        <translation>give GAMEFOLDER and OUT (see --help)</translation>
    </message>
</context>
</TS>

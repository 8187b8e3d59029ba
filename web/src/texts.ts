// Every text the page itself shows (the engine's own texts come with the lines). The fonts are
// subset to the story's characters and to these, listed again in web/reader-texts.txt.
export const texts = {
  start: '始める',
  continue: '続きから',
  heading: '読み込むセーブファイルの選択',
  slots: ['ファイル１', 'ファイル２', 'ファイル３', 'ファイル４', 'ファイル５', 'ファイル６', 'ファイル７', 'ファイル８'],
  exported: 'セーブを書き出しました',
  imported: (n: number) => `セーブを${n}件読み込みました`,
  nothingImported: 'このファイルには読み込めるセーブがありません',
  importFailed: 'このファイルは読み込めません',
  noStory: '物語を読み込めませんでした。ページを読み込み直してください。',
  saved: (when: string) => `保存 ${when}`, // a slot's details: when it was saved
} as const;

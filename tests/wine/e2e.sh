#!/usr/bin/env bash
# The Windows program end to end under Wine, driven by tests/wine/driver.cpp:
# batch runs whose outputs must equal the Linux program's byte for byte, the
# exit codes, the overwrite question, and the main dialog with the real common
# file dialogs. Expects the prefix and display that run-under-wine.sh set up.
#   e2e.sh WORK_FOLDER [PATTERN]   (PATTERN: run only the cases whose names match)
set -uo pipefail
cd "$(dirname "$0")/../.."
work=$1/e2e
only=${2:-}
rm -rf "$work"
mkdir -p "$work"

wine=${LEXORIN_WINE:-wine}
exe=$PWD/build/windows/lexorin.exe
driver=$PWD/build/windows/tests/lexorin_driver.exe
linux=$PWD/build/default/lexorin
fixtures=$PWD/tests/wine/fixtures
screenshots=$PWD/build/windows/screenshots

# Wine's drive Z: is the root of the Unix file system.
win() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
# Wine's note that it cannot read the volume label of Z: (which the file
# dialogs ask for) is left out of the log.
drive() {
  "$wine" "$driver" "$@" 2>&1 | grep -v 'FS volume label and serial are not available'
  return "${PIPESTATUS[0]}"
}

DONE="任务顺利完成！"
OUTPUT_FAILED="无法打开输出文件。"
WRITE_FAILED="无法写入输出文件。"
LISTS_MISSING="无法打开词典文件，请检查Grade_4.txt和Grade_6.txt是否存在。"
# What Windows adds to it: the folders looked in, and, only when the program
# runs from the folder into which Explorer unpacked it from a zip, to unpack
# the zip first.
lists_missing_in() {
  printf '%s\n程序查找过的文件夹：\n%s' "$LISTS_MISSING" "$(win "$1")"
}
UNPACK_FIRST="请先把下载的 zip 压缩包整个解压，再运行解压出来的 lexorin.exe，不要在压缩包里直接打开它。"
DROP_UNPACK_FIRST="请先把下载的 zip 压缩包整个解压，再把文本拖到解压出来的“拖入文本生成报告.exe”上，不要在压缩包里直接打开它。"
drop_lists_missing_in() {
  printf '在 %s 里找不到或无法读取词汇表 Grade_4.txt 和 Grade_6.txt。拖放入口须与这两个词汇表放在同一个文件夹里。' "$(win "$1")"
}
# The user's temporary folder in the prefix, as Windows names it.
temporary_folder() {
  # Wine's cmd now and then prints nothing while its services start; ask again.
  local temp="" try
  for try in 1 2 3 4 5; do
    temp=$("$wine" cmd /c echo %TEMP% 2>/dev/null </dev/null | tr -d '\r')
    case "$temp" in ?:\\*) printf '%s\n' "$temp"; return 0 ;; esac
    sleep 1
  done
  printf '%s\n' "$temp"
}
question() { printf '文件 %s 已存在，是否覆盖？' "$1"; }

OUTPUTS=(l4.txt l6.txt other.txt page.htm)

# The Linux program's outputs for a fixture, in folder $2.
reference() {
  mkdir -p "$2"
  "$linux" "$1" "$2/l4.txt" "$2/l6.txt" "$2/other.txt" "$2/page.htm" 2>/dev/null </dev/null
}

same_outputs() {  # folder folder
  local name
  for name in "${OUTPUTS[@]}"; do
    cmp "$1/$name" "$2/$name" || return 1
  done
}

# The command line of a batch run: the program's path ($3, else the built
# program), the input and the four outputs in folder $2, all as Windows paths.
batch_line() {
  printf '"%s" "%s" "%s" "%s" "%s" "%s"' "$(win "${3:-$exe}")" "$(win "$1")" \
    "$(win "$2/l4.txt")" "$(win "$2/l6.txt")" "$(win "$2/other.txt")" "$(win "$2/page.htm")"
}

case_batch_outputs_equal_linux() {
  local fixture name out
  for fixture in "$fixtures"/*.txt data/samples/*.txt tests/fixtures/golden/*/input.txt; do
    name=$(basename "$(dirname "$fixture")")-$(basename "$fixture" .txt)
    reference "$fixture" "$work/linux/$name" || return 1
    # A folder with a Chinese name: the paths reach the program in GBK.
    out="$work/windows/输出-$name"
    mkdir -p "$out"
    drive start "$exe" "$(batch_line "$fixture" "$out")" icon none information box none "$DONE" ok exit 0 || return 1
    same_outputs "$work/linux/$name" "$out" || return 1
  done
}

case_bare_name_from_another_folder_finds_the_lists() {
  local dir="$work/elsewhere"
  mkdir -p "$dir"
  cp "$fixtures/english.txt" "$dir/"
  reference "$fixtures/english.txt" "$work/linux-bare" || return 1
  drive cd "$(win "$dir")" start "$exe" "lexorin english.txt l4.txt l6.txt other.txt page.htm" \
    box none "$DONE" ok exit 0 || return 1
  same_outputs "$work/linux-bare" "$dir"
}

# The path the program was started by (token 0) names a folder without the
# lists: they are found beside the executable file (GetModuleFileName).
case_lists_beside_the_executable_when_the_started_path_has_none() {
  local dir="$work/no-lists" out="$work/no-lists/out"
  mkdir -p "$out"
  reference "$fixtures/english.txt" "$work/linux-no-lists" || return 1
  drive start "$exe" "$(batch_line "$fixtures/english.txt" "$out" "$dir/lexorin.exe")" \
    box none "$DONE" ok exit 0 || return 1
  same_outputs "$work/linux-no-lists" "$out"
}

# Without its lists, in a folder of its own: the folder looked in, and no
# word of a zip; the classic run with the information icon, as all its
# messages, --out with the error icon.
case_missing_word_lists_end_with_1() {
  local dir="$work/alone"
  mkdir -p "$dir"
  cp "$exe" "$dir/"
  drive start "$dir/lexorin.exe" "$(batch_line "$fixtures/english.txt" "$dir" "$dir/lexorin.exe")" \
    icon none information box none "$(lists_missing_in "$dir")" ok exit 1 || return 1
  drive start "$dir/lexorin.exe" \
    "$(printf '"%s" --out "%s" "%s"' "$(win "$dir/lexorin.exe")" "$(win "$dir/o")" "$(win "$fixtures/english.txt")")" \
    icon none error box none "$(lists_missing_in "$dir")" ok exit 1
}

# Started from inside the zip as Explorer starts a program there: unpacked
# alone into TEMP\Temp1_NAME.zip\, without the lists. Then, and only then, the
# message says to unpack the zip first; the drop target's too.
case_run_inside_the_zip_says_to_unpack_it() {
  local temp unix zip top folder dir
  temp=$(temporary_folder) || return 1
  unix=$("$wine" winepath -u "$temp" 2>/dev/null)
  [ -d "$unix" ] || { echo "no temporary folder: $temp"; return 1; }
  zip=$(basename "$(zip_file)")
  top=${zip%.zip}
  folder="$temp\\Temp1_$zip\\$top"
  dir="$unix/Temp1_$zip/$top"
  rm -rf "$unix/Temp1_$zip"
  mkdir -p "$dir"
  cp "$exe" "$dir/lexorin.exe"
  cp build/windows/lexorin-drop.exe "$dir/拖入文本生成报告.exe"
  drive start "$dir/lexorin.exe" "\"$folder\\lexorin.exe\"" \
    icon none information box none "$LISTS_MISSING"$'\n'"程序查找过的文件夹："$'\n'"$folder"$'\n'"$UNPACK_FIRST" ok exit 1 || return 1
  drive shell "$folder\\拖入文本生成报告.exe" "$(drop_line "$fixtures/english.txt")" \
    icon elsewhere error \
    box elsewhere "在 $folder 里找不到或无法读取词汇表 Grade_4.txt 和 Grade_6.txt。拖放入口须与这两个词汇表放在同一个文件夹里。"$'\n'"$DROP_UNPACK_FIRST" ok \
    exit 1 || return 1
  rm -rf "$unix/Temp1_$zip"
}

# An output that is the input under another spelling is refused before any
# file is truncated: the result is 2 and the input is unchanged.
case_output_that_is_the_input_ends_with_2() {
  local dir="$work/same" spelling
  mkdir -p "$dir/sub"
  for spelling in 'IN.TXT' 'sub\..\in.txt'; do
    rm -f "$dir"/*.*
    cp "$fixtures/english.txt" "$dir/in.txt"
    local line
    line=$(printf '"%s" "%s" "%s\\%s" "%s" "%s" "%s"' "$(win "$exe")" "$(win "$dir/in.txt")" \
      "$(win "$dir")" "$spelling" "$(win "$dir/l6.txt")" "$(win "$dir/other.txt")" \
      "$(win "$dir/page.htm")")
    drive start "$exe" "$line" box none "$(question "${spelling##*\\}")" yes \
      icon none information box none "$OUTPUT_FAILED" ok exit 2 || return 1
    cmp "$fixtures/english.txt" "$dir/in.txt" || return 1
  done
}

# A write that fails: the HTML page on a drive whose file system is full.
case_failed_write_ends_with_3() {
  local full="$work/full" drive_link="$WINEPREFIX/dosdevices/t:"
  mkdir -p "$full"
  local mounted=0
  if mount -t tmpfs -o size=16k,nr_inodes=32 lexorin-full "$full" 2>/dev/null; then
    mounted=1
    dd if=/dev/zero of="$full/filler" bs=1k 2>/dev/null
  else
    # Without a mount, /dev/full refuses every write the same way.
    echo "(no tmpfs mount here: the page is written to /dev/full)"
    ln -s /dev/full "$full/page.htm"
  fi
  ln -sfn "$full" "$drive_link"
  local line steps
  line=$(printf '"%s" "%s" T:\\l4.txt T:\\l6.txt T:\\other.txt T:\\page.htm' "$(win "$exe")" \
    "$(win "$fixtures/english.txt")")
  steps=(start "$exe" "$line")
  [ "$mounted" = 1 ] || steps+=(box none "$(question page.htm)" yes)
  steps+=(box none "$WRITE_FAILED" ok exit 3)
  drive "${steps[@]}"
  local result=$?
  rm -f "$drive_link"
  [ "$mounted" = 1 ] && umount "$full"
  return $result
}

# No at the question refuses the file; so does Enter, pressed out of habit: No
# is the default button.
case_overwrite_refused_empties_the_slot() {
  local answer dir
  for answer in no enter; do
    dir="$work/refused-$answer"
    mkdir -p "$dir"
    printf 'keep' >"$dir/l6.txt"
    drive start "$exe" "$(batch_line "$fixtures/english.txt" "$dir")" \
      box none "$(question l6.txt)" "$answer" \
      dialog text 1001 english.txt text 1003 l4.txt text 1005 "" text 1009 other.txt \
      text 1007 page.htm enabled 1 no wmclose exit 2 || return 1
    [ "$(cat "$dir/l6.txt")" = keep ] || return 1
    # The outputs that passed were created empty; nothing was graded.
    [ -f "$dir/l4.txt" ] && [ ! -s "$dir/l4.txt" ] && [ ! -s "$dir/page.htm" ] || return 1
  done
}

case_dialog_browses_and_grades() {
  local dir="$work/dialog" first="$work/dialog/first" out="$work/dialog/out"
  mkdir -p "$first" "$out"
  cp "$fixtures/english.txt" "$fixtures/chinese-gbk.txt" "$first/"
  reference "$fixtures/english.txt" "$work/linux-dialog" || return 1
  reference "$fixtures/chinese-gbk.txt" "$work/linux-dialog-gbk" || return 1
  mkdir -p "$screenshots"
  # Started with two paths: their boxes show the file names, the rest are
  # empty and OK is disabled. Each browse fills its box; the fifth enables OK
  # (the HTML name gets its default extension). OK grades, reports in a box
  # owned by the dialog, and the dialog stays. A second browse of a slot opens
  # in the folder of the first choice, so bare names land there.
  drive cd "$(win "$dir")" start "$exe" \
    "\"$(win "$exe")\" \"$(win "$fixtures/control-bytes.txt")\" \"$(win "$out/l4.txt")\"" \
    dialog text 1001 control-bytes.txt text 1003 l4.txt text 1005 "" text 1009 "" \
    text 1007 "" enabled 1 no \
    click 1002 choose "$(win "$first/english.txt")" text 1001 english.txt enabled 1 no \
    click 1006 choose "$(win "$out/l6.txt")" text 1005 l6.txt enabled 1 no \
    click 1008 choose "$(win "$out/other.txt")" text 1009 other.txt enabled 1 no \
    click 1010 cancel text 1007 "" enabled 1 no \
    click 1010 choose "$(win "$out/page")" text 1007 page.htm enabled 1 yes \
    shot "$(win "$work/dialog.bmp")" \
    click 1 box dialog "$DONE" ok text 1001 english.txt text 1007 page.htm enabled 1 yes \
    click 1002 choose chinese-gbk.txt text 1001 chinese-gbk.txt \
    click 1006 choose l6-2.txt text 1005 l6-2.txt \
    click 1008 choose other-2.txt text 1009 other-2.txt \
    click 1010 choose page-2 text 1007 page-2.htm \
    click 1 box dialog "$DONE" ok \
    click 2 exit 2 || return 1
  convert "$work/dialog.bmp" "$screenshots/dialog.png" || return 1
  # The first run graded english.txt; the second the GBK text, into the files
  # named by their bare names, and over l4.txt again.
  cmp "$work/linux-dialog/l6.txt" "$out/l6.txt" &&
    cmp "$work/linux-dialog/other.txt" "$out/other.txt" &&
    cmp "$work/linux-dialog/page.htm" "$out/page.htm" &&
    cmp "$work/linux-dialog-gbk/l4.txt" "$out/l4.txt" &&
    cmp "$work/linux-dialog-gbk/l6.txt" "$out/l6-2.txt" &&
    cmp "$work/linux-dialog-gbk/other.txt" "$out/other-2.txt" &&
    cmp "$work/linux-dialog-gbk/page.htm" "$out/page-2.htm"
}

# The word lists beside the program are never outputs, named on the command
# line in any output slot or picked in the save dialog (whose *.txt filter shows
# them): result 2, "无法打开输出文件。", and the list as it was.
case_word_lists_are_never_outputs() {
  local dir="$work/lists" list slot line steps
  mkdir -p "$dir"
  cp "$exe" build/windows/Grade_4.txt build/windows/Grade_6.txt "$dir/"
  local program="$dir/lexorin.exe"
  for list in Grade_4.txt Grade_6.txt; do
    for slot in 2 3 4 5; do
      local paths=("$(win "$fixtures/english.txt")" "$(win "$dir/l4.txt")" "$(win "$dir/l6.txt")"
        "$(win "$dir/other.txt")" "$(win "$dir/page.htm")")
      paths[$((slot - 1))]=$(win "$dir/$list")
      line=$(printf '"%s" "%s" "%s" "%s" "%s" "%s"' "$(win "$program")" "${paths[@]}")
      rm -f "$dir"/l4.txt "$dir"/l6.txt "$dir"/other.txt "$dir"/page.htm
      drive start "$program" "$line" box none "$(question "$list")" yes \
        box none "$OUTPUT_FAILED" ok exit 2 || return 1
      cmp build/windows/"$list" "$dir/$list" || return 1
    done
  done
  rm -f "$dir"/l4.txt "$dir"/l6.txt "$dir"/other.txt "$dir"/page.htm
  drive start "$program" "\"$(win "$program")\" \"$(win "$fixtures/english.txt")\"" \
    dialog click 1004 choose "$(win "$dir/l4.txt")" \
    click 1006 replace "$(win "$dir/Grade_6.txt")" text 1005 Grade_6.txt \
    click 1008 choose "$(win "$dir/other.txt")" \
    click 1010 choose "$(win "$dir/page.htm")" enabled 1 yes \
    click 1 box dialog "$OUTPUT_FAILED" ok \
    click 1004 replace "$(win "$dir/Grade_4.txt")" click 1006 choose "$(win "$dir/l6.txt")" \
    click 1 box dialog "$OUTPUT_FAILED" ok click 2 exit 2 || return 1
  cmp build/windows/Grade_4.txt "$dir/Grade_4.txt" && cmp build/windows/Grade_6.txt "$dir/Grade_6.txt"
}

# Paths from the command line are relative to the folder the program started
# in, and stay so after a browse has ended in another folder: the input is
# still found, and the relative outputs are written where they were meant.
case_relative_paths_stay_through_a_browse() {
  local dir="$work/relative" elsewhere="$work/relative-elsewhere"
  mkdir -p "$dir" "$elsewhere"
  cp "$fixtures/english.txt" "$dir/"
  reference "$fixtures/english.txt" "$work/linux-relative" || return 1
  drive cd "$(win "$dir")" start "$exe" "lexorin english.txt l4.txt l6.txt" \
    dialog text 1001 english.txt text 1003 l4.txt text 1005 l6.txt \
    click 1008 choose "$(win "$elsewhere/other.txt")" text 1009 other.txt \
    click 1010 choose "$(win "$elsewhere/page.htm")" text 1007 page.htm \
    text 1001 english.txt text 1003 l4.txt enabled 1 yes \
    click 1 box dialog "$DONE" ok click 2 exit 2 || return 1
  cmp "$work/linux-relative/l4.txt" "$dir/l4.txt" && cmp "$work/linux-relative/l6.txt" "$dir/l6.txt" &&
    cmp "$work/linux-relative/other.txt" "$elsewhere/other.txt" &&
    cmp "$work/linux-relative/page.htm" "$elsewhere/page.htm" &&
    [ ! -e "$elsewhere/l4.txt" ] && [ ! -e "$elsewhere/l6.txt" ]
}

# The filters are named by the system's file types, else by the string table.
case_filters_are_named_from_the_registry() {
  drive start "$exe" "\"$(win "$exe")\"" \
    click 1002 filetype "Text Document(*.txt)" cancel \
    click 1010 filetype "HTML Document(*.htm; *.html)" cancel wmclose exit 2 || return 1
  "$wine" reg delete 'HKCR\.txt' /f >/dev/null 2>&1 || return 1
  "$wine" reg delete 'HKCR\htmlfile' /f >/dev/null 2>&1 || return 1
  drive start "$exe" "\"$(win "$exe")\"" \
    click 1004 filetype "文本文件(*.txt)" cancel \
    click 1010 filetype "网页(*.htm; *.html)" cancel wmclose exit 2
}

case_esc_and_wm_close_end_with_2() {
  drive start "$exe" "\"$(win "$exe")\"" dialog esc exit 2 || return 1
  drive start "$exe" "\"$(win "$exe")\"" dialog wmclose exit 2
}

# The manifest is read as the program starts: the dialog's controls come from
# the common controls of version 6 (the system's side-by-side copy).
case_manifest_brings_the_common_controls_6() {
  drive start "$exe" "\"$(win "$exe")\"" dialog \
    module 'microsoft.windows.common-controls_6595b64144ccf1df_6.0.' wmclose exit 2
}

# Explorer's file properties show the project's version and the descriptions,
# in Chinese and in English, of the program and of the drop target.
case_version_resource_holds_the_project_version() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
  [ -n "$version" ] || return 1
  drive version "$(win "$exe")" 080404b0 ProductVersion "$version" \
    version "$(win "$exe")" 080404b0 FileVersion "$version" \
    version "$(win "$exe")" 080404b0 ProductName "Lexorin 英语词汇分级" \
    version "$(win "$exe")" 080404b0 FileDescription "按四级、六级词汇表给文本中的英语单词分级" \
    version "$(win "$exe")" 040904b0 ProductVersion "$version" \
    version "$(win "$exe")" 040904b0 ProductName "Lexorin English vocabulary grader" \
    version "$(win "$exe")" 040904b0 OriginalFilename "lexorin.exe" || return 1
  local drop=$PWD/build/windows/lexorin-drop.exe
  drive version "$(win "$drop")" 080404b0 ProductVersion "$version" \
    version "$(win "$drop")" 080404b0 FileDescription "把文本文件拖到这里，生成词汇报告" \
    version "$(win "$drop")" 080404b0 OriginalFilename "拖入文本生成报告.exe" \
    version "$(win "$drop")" 040904b0 ProductName "Lexorin English vocabulary grader"
}

# --help shows the same text as on Linux, in a message box; --version its line.
case_help_and_version_show_their_texts() {
  local help version
  help=$("$linux" --help </dev/null) || return 1
  version=$("$linux" --version </dev/null) || return 1
  [ ${#help} -gt 500 ] || return 1
  drive start "$exe" "\"$(win "$exe")\" --help" box none "$help" ok exit 0 || return 1
  drive start "$exe" "\"$(win "$exe")\" --version" box none "$version" ok exit 0
}

# The zip that users download, unpacked into a folder with a Chinese name and
# a space: its files as Windows users need them, and the program in it grades
# as the Linux build does.
zip_file() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
  printf '%s' "$PWD/build/windows/lexorin-$version-win64.zip"
}
unpack_zip() {  # folder; gives the unpacked program folder
  local zip
  zip=$(zip_file)
  [ -f "$zip" ] || { echo "no $zip" >&2; return 1; }
  mkdir -p "$1"
  (cd "$1" && cmake -E tar xf "$zip") || return 1
  printf '%s' "$1/$(basename "$zip" .zip)"
}

case_zip_holds_what_windows_users_need() {
  local zip
  zip=$(zip_file)
  python3 - "$zip" <<'PY' || return 1
import sys, zipfile
zip = zipfile.ZipFile(sys.argv[1])
top = sys.argv[1].rsplit("/", 1)[-1][:-len(".zip")]
names = sorted(i.filename for i in zip.infolist())
wanted = sorted(f"{top}/{n}" for n in ["lexorin.exe", "Grade_4.txt", "Grade_6.txt", "ladder.txt", "使用说明.txt",
                                       "拖入文本生成报告.exe", "词汇表来源.txt",
                                       "WordNet-LICENSE.txt", "ECDICT-LICENSE.txt", "lexorin.html"])
assert names == wanted, names
# Explorer reads names as UTF-8 only when the entry says so.
for info in zip.infolist():
    assert info.filename.isascii() or info.flag_bits & 0x800, info.filename
readme = zip.read(f"{top}/使用说明.txt")
assert readme.startswith(b"\xef\xbb\xbf"), "no byte order mark"
assert readme.count(b"\n") == readme.count(b"\r\n") > 50, "not CR LF throughout"
text = readme.decode("utf-8-sig")
version = top.split("-")[1]
assert f"Lexorin {version}" in text and "退出码" in text and "Grade_4.txt" in text
# What a teacher needs to know, in words a teacher uses: five files a dropped
# text, the names that only the drop target opens, no bytes or "evaluated".
assert "得到五个文件" in text and "名称.report.htm" in text, "the five files of a dropped text"
assert "GBK 没有的字符" in text and "拖放入口能打开任何文件名" in text, "the names lexorin.exe cannot open"
for jargon in ["NUL 字节", "全部失败的文本", "没有评出", "64 KiB"]:
    assert jargon not in text, jargon
assert zip.read(f"{top}/拖入文本生成报告.exe").startswith(b"MZ"), "the drop target is no program"
for notice, source in [("词汇表来源.txt", "data/README.md"), ("WordNet-LICENSE.txt", "data/sources/wordnet/LICENSE"),
                       ("ECDICT-LICENSE.txt", "data/sources/ecdict/LICENSE")]:
    expected = b"\xef\xbb\xbf" + open(source, "rb").read().replace(b"\n", b"\r\n")
    assert zip.read(f"{top}/{notice}") == expected, notice
assert zip.read(f"{top}/Grade_4.txt") == open("data/Grade_4.txt", "rb").read()
assert zip.read(f"{top}/Grade_6.txt") == open("data/Grade_6.txt", "rb").read()
assert zip.read(f"{top}/ladder.txt") == open("data/ladder.txt", "rb").read()
PY
}

case_zip_program_in_a_chinese_folder_grades_as_linux() {
  local dir program
  dir=$(unpack_zip "$work/我的 词汇/解压") || return 1
  program="$dir/lexorin.exe"
  reference "$fixtures/chinese-gbk.txt" "$work/linux-zip" || return 1
  mkdir -p "$dir/输出 一"
  drive start "$program" "$(batch_line "$fixtures/chinese-gbk.txt" "$dir/输出 一" "$program")" \
    box none "$DONE" ok exit 0 || return 1
  same_outputs "$work/linux-zip" "$dir/输出 一"
}

# The profile reports, in every format, as the Linux program writes them, from
# a folder with a Chinese name.
case_reports_equal_linux() {
  local fixture report name out line
  for fixture in data/samples/english.txt data/samples/chinese_gbk.txt; do
    name=$(basename "$fixture" .txt)
    for report in r.json r.csv r.htm; do
      mkdir -p "$work/linux-report/$name" "$work/windows/报告-$name"
      rm -f "$work/linux-report/$name/"* "$work/windows/报告-$name/"*
      "$linux" --report "$work/linux-report/$name/$report" "$fixture" "$work/linux-report/$name/l4.txt" \
        "$work/linux-report/$name/l6.txt" "$work/linux-report/$name/other.txt" \
        "$work/linux-report/$name/page.htm" 2>/dev/null </dev/null || return 1
      out="$work/windows/报告-$name"
      line=$(batch_line "$fixture" "$out")
      # The option goes between the program's path and the first path.
      line="${line%%\" \"*}\" --report \"$(win "$out/$report")\" \"${line#*\" \"}"
      drive start "$exe" "$line" box none "$DONE" ok exit 0 || return 1
      cmp "$work/linux-report/$name/$report" "$out/$report" || return 1
      same_outputs "$work/linux-report/$name" "$out" || return 1
    done
  done
}

# An option that cannot be read: one box with the reason and the usage text,
# exit code 2, no file touched; --version shows the name and version.
case_options_under_windows() {
  local dir="$work/options" usage paths
  mkdir -p "$dir"
  usage='用法：lexorin [--report 报告文件] [--words 词表文件] 输入文件 四级词汇输出 六级词汇输出 其它词汇输出 Html文件输出'$'\n'
  usage+='      lexorin [--report 报告文件] [--words 词表文件] [--jobs 线程数] --out 输出文件夹 输入文件...'$'\n'
  usage+='      lexorin --merge 合并报告.json 报告.json...'
  paths="\"$(win "$fixtures/english.txt")\" \"$(win "$dir/a")\" \"$(win "$dir/b")\" \"$(win "$dir/c")\" \"$(win "$dir/d")\""
  drive start "$exe" "\"$(win "$exe")\" --bogus $paths" \
    box none "未知的选项：--bogus"$'\n'"$usage" ok exit 2 || return 1
  drive start "$exe" "\"$(win "$exe")\" --report r.txt $paths" \
    box none "报告文件的扩展名须是 .json、.csv、.htm 或 .html：r.txt"$'\n'"$usage" ok exit 2 || return 1
  # A value longer than 1,024 bytes in GBK is named whole, no character cut.
  local long
  long=$(printf '中%.0s' $(seq 600)).txt
  drive start "$exe" "\"$(win "$exe")\" --report \"$long\" $paths" \
    box none "报告文件的扩展名须是 .json、.csv、.htm 或 .html：$long"$'\n'"$usage" ok exit 2 || return 1
  # An option among the texts of --out is refused as after the five paths.
  drive start "$exe" "\"$(win "$exe")\" --out \"$(win "$dir/out")\" \"$(win "$fixtures/english.txt")\" --report r.json" \
    box none "选项须写在路径前面：--report"$'\n'"$usage" ok exit 2 || return 1
  drive start "$exe" "\"$(win "$exe")\" --version" box none "$(sed -n 's/^CMAKE_PROJECT_NAME:STATIC=//p' \
    build/windows/CMakeCache.txt) $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)" \
    ok exit 0 || return 1
  [ -z "$(ls -A "$dir")" ]
}

# A path refused at its check is named with why, before the dialog opens with
# that slot empty, as it did (the classic run's information icon); closed, it
# ends with 2.
case_refused_paths_are_named_before_the_dialog() {
  local dir="$work/refused-named" line
  mkdir -p "$dir/folder"
  drive start "$exe" "$(batch_line "$dir/missing.txt" "$dir")" \
    icon none information box none "$(win "$dir/missing.txt")：无法打开输入文件。" ok \
    dialog text 1001 "" text 1003 "" enabled 1 no wmclose exit 2 || return 1
  [ -z "$(ls "$dir" | grep -v folder)" ] || return 1
  line=$(printf '"%s" "%s" "%s" "%s" "%s" "%s"' "$(win "$exe")" "$(win "$fixtures/english.txt")" \
    "$(win "$dir/no-such-dir/l4.txt")" "$(win "$dir/folder")" "$(win "$dir/other.txt")" "$(win "$dir/page.htm")")
  drive start "$exe" "$line" \
    box none "文件夹 $(win "$dir/no-such-dir") 不存在，无法写入 $(win "$dir/no-such-dir/l4.txt")。"$'\n'"$(win "$dir/folder") 是一个文件夹，不能作为输出文件。" ok \
    dialog text 1001 english.txt text 1003 "" text 1005 "" text 1009 other.txt text 1007 page.htm \
    enabled 1 no wmclose exit 2 || return 1
  [ ! -e "$dir/no-such-dir" ]
}

# With a report, a UTF-32 text is refused as no text, and nothing is made for
# it: not the report, nor the four outputs that the checks used to create.
case_utf32_with_a_report_is_refused_and_makes_nothing() {
  local dir="$work/utf32" line
  mkdir -p "$dir"
  printf '\xff\xfe\x00\x00R\x00\x00\x00e\x00\x00\x00a\x00\x00\x00d\x00\x00\x00' >"$dir/u32.txt"
  line=$(batch_line "$dir/u32.txt" "$dir")
  line="${line%%\" \"*}\" --report \"$(win "$dir/r.json")\" \"${line#*\" \"}"
  drive start "$exe" "$line" \
    box none "$(win "$dir/u32.txt")：这是 UTF-32 编码的文本，本程序不能读取。请另存为 UTF-8 编码的纯文本 (.txt) 后再试。" ok \
    exit 1 || return 1
  [ "$(ls "$dir")" = u32.txt ]
}

# With a report, a Word document and an OpenDocument text are graded as the
# text a reader sees in them: the outputs and the report are the Linux
# program's for the same document. A zip bomb is refused with its reason, and
# nothing is made for it.
case_documents_with_a_report_as_linux() {
  local documents=$PWD/tests/fixtures/documents dir="$work/文档" line kind
  for kind in docx odt; do
    rm -rf "$dir"
    mkdir -p "$dir/linux" "$dir/windows"
    "$linux" --report "$dir/linux/r.json" "$documents/reading.$kind" "$dir/linux/l4.txt" "$dir/linux/l6.txt" \
      "$dir/linux/other.txt" "$dir/linux/page.htm" 2>/dev/null </dev/null || return 1
    grep -q valley "$dir/linux/l4.txt" "$dir/linux/l6.txt" "$dir/linux/other.txt" || return 1
    line=$(batch_line "$documents/reading.$kind" "$dir/windows")
    line="${line%%\" \"*}\" --report \"$(win "$dir/windows/r.json")\" \"${line#*\" \"}"
    drive start "$exe" "$line" box none "$DONE" ok exit 0 || return 1
    cmp "$dir/linux/r.json" "$dir/windows/r.json" || return 1
    same_outputs "$dir/linux" "$dir/windows" || return 1
  done
  local -A named=([docx]="Word 文档 (.docx)" [odt]="OpenDocument 文档 (.odt)")
  for kind in docx odt; do
    mkdir -p "$dir/bomb-$kind"
    cp "$documents/bomb.$kind" "$dir/bomb-$kind/bomb.$kind"
    line=$(batch_line "$dir/bomb-$kind/bomb.$kind" "$dir/bomb-$kind")
    line="${line%%\" \"*}\" --report \"$(win "$dir/bomb-$kind/r.json")\" \"${line#*\" \"}"
    drive start "$exe" "$line" \
      box none "$(win "$dir/bomb-$kind/bomb.$kind")：这个 ${named[$kind]} 解压后太大（超过 256 MiB，或压缩比超过 100 倍），可能是“压缩炸弹”，没有读取。请另存为纯文本 (.txt) 后再试。" ok \
      exit 1 || return 1
    [ "$(ls "$dir/bomb-$kind")" = "bomb.$kind" ] || return 1
  done
}

# A summary page outside DIR links the texts' pages relative to itself.
case_summary_outside_the_folder_links_relatively() {
  local dir="$work/summary-elsewhere" line
  mkdir -p "$dir/side"
  line=$(printf '"%s" --report "%s" --out "%s" "%s"' "$(win "$exe")" "$(win "$dir/side/summary.htm")" \
    "$(win "$dir/out")" "$(win "$fixtures/english.txt")")
  drive start "$exe" "$line" box none "1 篇文本全部完成。" ok exit 0 || return 1
  grep -qF 'href="./../out/english.report.htm"' "$dir/side/summary.htm" || return 1
  [ -f "$dir/out/english.report.htm" ] && ! grep -q 'file:' "$dir/side/summary.htm"
}

# The drop target of the unpacked zip, opened as Explorer opens it when texts
# are dropped on it; the program the system opens web pages with writes down
# here what it was asked to open.
drop_target() {  # folder to unpack into, folder of texts made afresh; gives the drop target's path
  local dir
  dir=$(unpack_zip "$1") || return 1
  if [ -n "${2:-}" ]; then rm -rf "$2" && mkdir -p "$2" || return 1; fi
  "$wine" reg add 'HKCR\.htm' /ve /d htmlfile /f >/dev/null 2>&1 || return 1
  "$wine" reg add 'HKCR\htmlfile\shell\open\command' /ve \
    /d "\"C:\\windows\\system32\\cmd.exe\" /c echo %1> \"$(win "$work/opened.txt")\"" /f >/dev/null 2>&1 || return 1
  rm -f "$work/opened.txt"
  printf '%s' "$dir/拖入文本生成报告.exe"
}
# The parameters of a drop as Explorer passes them: a path with a space in
# quotes, any other as it is (so cmd took `&` in one for the end of a command).
drop_line() {
  local text line=""
  for text in "$@"; do
    case $text in
      *' '*) line+="\"$(win "$text")\" " ;;
      *) line+="$(win "$text") " ;;
    esac
  done
  printf '%s' "${line% }"
}
# The report is opened once the run has ended, and the opening goes on alone.
report_opened() {  # report
  local waited=0
  while [ ! -s "$work/opened.txt" ] && [ $waited -lt 20 ]; do sleep 0.5; waited=$((waited + 1)); done
  iconv -f GBK -t UTF-8 "$work/opened.txt" | grep -qF "$(win "$1")"
}
# Each text's four files equal those of the Linux program's run over the same texts.
drop_equals_linux() {  # folder of the drop's outputs, texts...
  local out=$1 name ext
  shift
  rm -rf "$work/linux-drop"
  "$linux" --out "$work/linux-drop" "$@" 2>/dev/null </dev/null || return 1
  for name in "$@"; do
    name=$(basename "$name" .txt)
    for ext in level4.txt level6.txt other.txt htm; do
      cmp "$work/linux-drop/$name.$ext" "$out/$name.$ext" || return 1
    done
  done
}

# Texts whose names cmd would break (a `&` with no space, a `%`), that the
# ANSI code page cannot spell (ï is not in GBK), or hold Chinese and spaces:
# each is graded into a folder beside the first, as the Linux build grades
# them, one box sums up, and the summary is opened.
case_drop_target_grades_any_names_and_opens_the_report() {
  local target texts="$work/课文"
  target=$(drop_target "$work/拖放 测试" "$texts") || return 1
  cp "$fixtures/english.txt" "$texts/Tom&Jerry.txt"
  cp "$fixtures/chinese-gbk.txt" "$texts/100%完成.txt"
  cp "$fixtures/english.txt" "$texts/naïve reader.txt"
  cp "$fixtures/chinese-gbk.txt" "$texts/第一 课.txt"
  local all=("$texts/Tom&Jerry.txt" "$texts/100%完成.txt" "$texts/naïve reader.txt" "$texts/第一 课.txt")
  local line
  line=$(drop_line "${all[@]}")
  # Tom&Jerry.txt and 100%完成.txt come unquoted, as cmd met them.
  [[ $line == "$(win "${all[0]}") $(win "${all[1]}") "* ]] || return 1
  drive shell "$(win "$target")" "$line" \
    icon elsewhere information box elsewhere "4 篇文本全部完成。" ok exit 0 || return 1
  drop_equals_linux "$texts/词汇报告" "${all[@]}" || return 1
  grep -qF 'naïve reader' "$texts/词汇报告/报告.htm" || return 1
  # A text's page serves any class: the seven readers to choose from on it, 四级 checked.
  local page="$texts/词汇报告/Tom&Jerry.report.htm"
  [ "$(grep -c '<input type="radio" name="reader"' "$page")" = 7 ] || return 1
  grep -qF 'id="reader-cet4" aria-describedby="readers-name" checked>' "$page" || return 1
  report_opened "$texts/词汇报告/报告.htm"
}

# 200 texts with long Chinese names: a command line of some 13,000
# characters, past the 8,191 that cmd takes.
case_drop_target_takes_200_texts_with_long_names() {
  local target texts="$work/二百篇" k all=()
  target=$(drop_target "$work/拖放 二百" "$texts") || return 1
  for k in $(seq 1 200); do
    all+=("$texts/第${k}篇 大学英语阅读理解练习材料与词汇分级测试用的相当长的中文文件名.txt")
    cp "$fixtures/english.txt" "${all[-1]}"
  done
  local line
  line=$(drop_line "${all[@]}")
  [ ${#line} -gt 8191 ] || { echo "the drop is only ${#line} characters"; return 1; }
  drive shell "$(win "$target")" "$line" \
    icon elsewhere information box elsewhere "200 篇文本全部完成。" ok exit 0 || return 1
  drop_equals_linux "$texts/词汇报告" "${all[0]}" "${all[199]}" || return 1
  # A page and a report page a text, and the summary.
  [ "$(ls "$texts/词汇报告" | grep -c '\.report\.htm$')" = 200 ] || return 1
  [ "$(ls "$texts/词汇报告" | grep -c '\.htm$')" = 401 ] || return 1
  report_opened "$texts/词汇报告/报告.htm"
}

# A text that fails names itself in one error box, after the sum, by its
# name, with the reason; the texts that were graded are in the summary, which
# is opened. When every text fails, the box says so and nothing is opened.
case_drop_target_names_every_failure() {
  local target texts="$work/失败 测试"
  target=$(drop_target "$work/拖放 失败" "$texts") || return 1
  cp "$fixtures/english.txt" "$texts/Tom&Jerry.txt"
  local gone="$texts/不在&这里.txt" away="$texts/naïve 已删除.txt"
  drive shell "$(win "$target")" "$(drop_line "$texts/Tom&Jerry.txt" "$gone" "$away")" \
    icon elsewhere error \
    box elsewhere "3 篇文本中 1 篇完成，2 篇失败。"$'\n'"不在&这里.txt：无法打开输入文件。"$'\n'"naïve 已删除.txt：无法打开输入文件。" ok \
    exit 1 || return 1
  drop_equals_linux "$texts/词汇报告" "$texts/Tom&Jerry.txt" || return 1
  report_opened "$texts/词汇报告/报告.htm" || return 1
  rm -f "$work/opened.txt"
  drive shell "$(win "$target")" "$(drop_line "$gone")" \
    icon elsewhere error box elsewhere "1 篇文本中 0 篇完成，1 篇失败。"$'\n'"报告 $(win "$texts/词汇报告/报告.htm")：没有一篇文本分级成功，所以没有写报告。"$'\n'"不在&这里.txt：无法打开输入文件。" ok \
    exit 1 || return 1
  sleep 3
  [ ! -e "$work/opened.txt" ]
}

# Documents dropped: a Word document and an OpenDocument text graded as
# their text, as the Linux program grades them; a damaged one named in the
# box with its reason.
case_drop_target_grades_documents() {
  local target texts="$work/文档 拖放" documents=$PWD/tests/fixtures/documents ext name
  target=$(drop_target "$work/拖放 文档" "$texts") || return 1
  cp "$documents/reading.docx" "$texts/阅读.docx"
  cp "$documents/reading.odt" "$texts/课文.odt"
  cp "$documents/damaged.docx" "$texts/损坏.docx"
  drive shell "$(win "$target")" "$(drop_line "$texts/阅读.docx" "$texts/课文.odt" "$texts/损坏.docx")" \
    icon elsewhere error \
    box elsewhere "3 篇文本中 2 篇完成，1 篇失败。"$'\n'"损坏.docx：这个 Word 文档 (.docx) 已损坏或不完整，无法读取。请在 Word 里打开后重新保存，或另存为纯文本 (.txt) 后再试。" ok \
    exit 1 || return 1
  rm -rf "$work/linux-drop"
  "$linux" --out "$work/linux-drop" "$texts/阅读.docx" "$texts/课文.odt" 2>/dev/null </dev/null || return 1
  for name in 阅读 课文; do
    for ext in level4.txt level6.txt other.txt htm; do
      cmp "$work/linux-drop/$name.$ext" "$texts/词汇报告/$name.$ext" || return 1
    done
    grep -q valley "$texts/词汇报告/$name.level4.txt" "$texts/词汇报告/$name.level6.txt" \
      "$texts/词汇报告/$name.other.txt" || return 1
  done
}

# 35 texts with long names that fail: the box fits on the screen, its OK
# button too, with the sum and the pointer to the list of every failure
# first, and the failed texts by their names; the list names each by its
# full path. A picture of the screen shows the box.
case_drop_target_box_of_35_failures_fits_the_screen() {
  local target texts="$work/三十五篇" k all=()
  target=$(drop_target "$work/拖放 三十五" "$texts") || return 1
  cp "$fixtures/english.txt" "$texts/能读的.txt"
  all=("$texts/能读的.txt")
  for k in $(seq 1 35); do
    all+=("$texts/第${k}篇 大学英语阅读理解练习材料与词汇分级测试用的相当长的中文文件名.txt")
  done
  local list="$texts/词汇报告/未完成的文本.txt"
  local head="36 篇文本中 1 篇完成，35 篇失败。"$'\n'"所有失败的文本及原因都列在 $(win "$list") 里。"
  head+=$'\n'"第1篇 大学英语阅读理解练习材料与词汇分级测试用的相当长的中文文件名.txt：无法打开输入文件。"$'\n'
  mkdir -p "$screenshots"
  drive shell "$(win "$target")" "$(drop_line "${all[@]}")" \
    icon elsewhere error screen "$(win "$work/drop-35.bmp")" fits elsewhere "$head" exit 1 || return 1
  convert "$work/drop-35.bmp" "$screenshots/drop-35-failures.png" || return 1
  [ "$(grep -c '：无法打开输入文件。' "$list")" = 35 ] &&
    grep -qF "$(win "${all[35]}")：无法打开输入文件。" "$list" || return 1
  report_opened "$texts/词汇报告/报告.htm"
}

# Taken away from the lists, the drop target says where it looked, in an
# error box; opened with no texts (a double click), it says what to do.
case_drop_target_alone_or_without_texts_says_so() {
  local target dir="$work/桌面 上"
  target=$(drop_target "$work/拖放 单独") || return 1
  mkdir -p "$dir"
  cp "$target" "$dir/"
  drive shell "$(win "$dir/拖入文本生成报告.exe")" "$(drop_line "$fixtures/english.txt")" \
    icon elsewhere error \
    box elsewhere "$(drop_lists_missing_in "$dir")" ok \
    exit 1 || return 1
  [ ! -e "$fixtures/词汇报告" ] || return 1
  drive shell "$(win "$target")" "" icon elsewhere information \
    box elsewhere "请把一个或多个文本文件拖到本程序的图标上：每篇文本的结果和总报告“报告.htm”会写到第一篇文本旁边的“词汇报告”文件夹里，并用浏览器打开总报告。" ok \
    exit 2
}

# The zip unpacked into a folder whose path is past MAX_PATH (260
# characters): the program grades a text there into outputs there, and the
# drop target, which finds its lists by its own path, grades a text dropped
# there, both as the Linux program does. They are started by Wine's loader:
# Wine's CreateProcess and ShellExecute, as Windows' without long paths
# enabled, start no program whose path is that long.
case_deep_folder_past_max_path() {
  local base="$work/深" dir k
  for k in 1 2 3 4 5 6 7 8 9; do base+="/${k}_很长的文件夹名称用来测试超过二百六十个字符的路径"; done
  dir=$(unpack_zip "$base") || return 1
  local drop="$dir/拖入文本生成报告.exe" text="$dir/课文 一.txt"
  [ ${#drop} -gt 260 ] || { echo "the path is only ${#drop} characters"; return 1; }
  cp "$fixtures/chinese-gbk.txt" "$text"
  reference "$text" "$work/linux-deep" || return 1
  local program
  "$wine" "$(win "$dir/lexorin.exe")" "$(win "$text")" "$(win "$dir/l4.txt")" "$(win "$dir/l6.txt")" \
    "$(win "$dir/other.txt")" "$(win "$dir/page.htm")" 2>/dev/null &
  program=$!
  # A step that fails leaves the program's box open: it is ended then.
  drive box elsewhere "$DONE" ok || { kill "$program"; wait "$program"; return 1; }
  wait "$program" && same_outputs "$work/linux-deep" "$dir" || return 1
  "$wine" "$(win "$drop")" "$(win "$text")" 2>/dev/null &
  program=$!
  drive icon elsewhere information box elsewhere "1 篇文本全部完成。" ok || { kill "$program"; wait "$program"; return 1; }
  wait "$program" && drop_equals_linux "$dir/词汇报告" "$text"
}

# Many texts in one run, two of one name, into a folder with a Chinese name
# that does not exist yet: each text's files equal the Linux program's
# classic outputs, and one message box sums up.
case_many_texts_equal_linux() {
  local dir="$work/many" out="$work/many/输出" k
  mkdir -p "$dir/a" "$dir/b"
  cp "$fixtures/english.txt" "$dir/a/essay.txt"
  cp "$fixtures/chinese-gbk.txt" "$dir/b/essay.txt"
  reference "$dir/a/essay.txt" "$work/linux-many-1" || return 1
  reference "$dir/b/essay.txt" "$work/linux-many-2" || return 1
  local line
  line=$(printf '"%s" --report "%s" --out "%s" "%s" "%s"' "$(win "$exe")" "$(win "$out/report.htm")" \
    "$(win "$out")" "$(win "$dir/a/essay.txt")" "$(win "$dir/b/essay.txt")")
  drive start "$exe" "$line" box none "2 篇文本全部完成。" ok exit 0 || return 1
  for k in 1 2; do
    local name=essay
    [ "$k" = 2 ] && name=essay-2
    cmp "$work/linux-many-$k/l4.txt" "$out/$name.level4.txt" || return 1
    cmp "$work/linux-many-$k/l6.txt" "$out/$name.level6.txt" || return 1
    cmp "$work/linux-many-$k/other.txt" "$out/$name.other.txt" || return 1
    cmp "$work/linux-many-$k/page.htm" "$out/$name.htm" || return 1
  done
  grep -q 'href="./essay-2.report.htm"' "$out/report.htm" || return 1
  # The JSON report of the same run and a text with a Chinese name, which
  # reaches the program in GBK and is named in UTF-8: the same bytes as the
  # Linux program's.
  mkdir -p "$dir/c"
  cp "$fixtures/chinese-gbk.txt" "$dir/c/第一.txt"
  "$linux" --report "$work/linux-many.json" --out "$work/linux-many-out" \
    "$dir/a/essay.txt" "$dir/b/essay.txt" "$dir/c/第一.txt" 2>/dev/null </dev/null || return 1
  grep -qF '"第一.txt"' "$work/linux-many.json" || return 1
  line=$(printf '"%s" --report "%s" --jobs 2 --out "%s" "%s" "%s" "%s"' "$(win "$exe")" "$(win "$out/report.json")" \
    "$(win "$out")" "$(win "$dir/a/essay.txt")" "$(win "$dir/b/essay.txt")" "$(win "$dir/c/第一.txt")")
  drive start "$exe" "$line" box none "3 篇文本全部完成。" ok exit 0 || return 1
  cmp "$work/linux-many.json" "$out/report.json"
}

# A text of many that fails: its line and the sum, with the error icon.
case_many_texts_failure_shows_the_error_icon() {
  local dir="$work/many-failed" line
  mkdir -p "$dir"
  cp "$fixtures/english.txt" "$dir/essay.txt"
  line=$(printf '"%s" --out "%s" "%s" "%s"' "$(win "$exe")" "$(win "$dir/out")" "$(win "$dir/essay.txt")" \
    "$(win "$dir/gone.txt")")
  drive start "$exe" "$line" icon none error \
    box none "$(win "$dir/gone.txt")：无法打开输入文件。"$'\n'"2 篇文本中 1 篇完成，1 篇失败。" ok exit 1
}

# What stands in the folder of outputs under an output's name, or under the
# lock's, is never written through: a folder there fails its text with the
# reason, the other text is graded and the link under its page's name is
# replaced, not the file outside that it reaches; a folder as the lock
# refuses the run.
case_out_folder_never_writes_through_what_stands_there() {
  local dir="$work/standing" out="$work/standing/out" line
  mkdir -p "$out/t.htm" "$dir/outside"
  cp "$fixtures/english.txt" "$dir/t.txt"
  cp "$fixtures/english.txt" "$dir/u.txt"
  printf 'my notes\n' >"$dir/outside/notes.txt"
  ln -s "$dir/outside/notes.txt" "$out/u.htm"
  line=$(printf '"%s" --out "%s" "%s" "%s"' "$(win "$exe")" "$(win "$out")" "$(win "$dir/t.txt")" "$(win "$dir/u.txt")")
  drive start "$exe" "$line" icon none error box none "$(win "$dir/t.txt")：$(win "$out/t.htm") 是一个文件夹，不能作为输出文件。"$'\n'"2 篇文本中 1 篇完成，1 篇失败。" \
    ok exit 2 || return 1
  [ "$(cat "$dir/outside/notes.txt")" = "my notes" ] || return 1
  [ -f "$out/u.htm" ] && [ ! -L "$out/u.htm" ] && [ -d "$out/t.htm" ] || return 1
  reference "$dir/u.txt" "$work/standing-linux" || return 1
  cmp "$work/standing-linux/page.htm" "$out/u.htm" || return 1
  rm -rf "$out" && mkdir -p "$out/.lexorin-lock"
  drive start "$exe" "$line" icon none error box none "文件夹 $(win "$out") 里的 .lexorin-lock 不是普通文件（而是文件夹、链接、管道或设备），不能用作文件夹的锁，没有写入任何文件。请移走它后再试。" \
    ok exit 2 || return 1
  [ "$(ls -A "$out")" = ".lexorin-lock" ]
}

# A run ended at once (as by the Task Manager) between two renames of a
# text's files, by the program's test hook, leaves a set of two runs; the next
# run into the folder, grading another text, first finishes it, and nothing of
# the ended run is left in the folder.
case_a_set_stopped_between_two_renames_is_finished_by_the_next_run() {
  local dir="$work/stopped" out="$work/stopped/输出" k f
  mkdir -p "$dir/old" "$dir/new"
  printf 'Hello world\r\n' >"$dir/old/a.txt"
  printf 'Study the remarkable world of abstruse words\r\n' >"$dir/new/a.txt"
  printf 'Read the book\r\n' >"$dir/other.txt"
  reference "$dir/new/a.txt" "$work/linux-stopped" || return 1
  local old new other
  old=$(printf '"%s" --jobs 1 --out "%s" "%s"' "$(win "$exe")" "$(win "$out")" "$(win "$dir/old/a.txt")")
  new=$(printf '"%s" --jobs 1 --out "%s" "%s"' "$(win "$exe")" "$(win "$out")" "$(win "$dir/new/a.txt")")
  other=$(printf '"%s" --out "%s" "%s"' "$(win "$exe")" "$(win "$out")" "$(win "$dir/other.txt")")
  for k in 1 2 3 4; do
    drive start "$exe" "$old" box none "1 篇文本全部完成。" ok exit 0 || return 1
    LEXORIN_TEST_STOP_AT_RENAME=$k drive start "$exe" "$new" exit 137 || return 1
    ls -A "$out" | grep -q '^\.lexorin-set-' || return 1
    drive start "$exe" "$other" box none "1 篇文本全部完成。" ok exit 0 || return 1
    cmp "$work/linux-stopped/l4.txt" "$out/a.level4.txt" || return 1
    cmp "$work/linux-stopped/l6.txt" "$out/a.level6.txt" || return 1
    cmp "$work/linux-stopped/other.txt" "$out/a.other.txt" || return 1
    cmp "$work/linux-stopped/page.htm" "$out/a.htm" || return 1
    if ls -A "$out" | grep -e 'lexorin-temp-' -e '^\.lexorin-'; then return 1; fi
  done
}

passed=0
failed=0
for case_name in $(declare -F | awk '{print $3}' | grep '^case_' | grep -e "$only"); do
  began=$SECONDS
  if "$case_name"; then
    passed=$((passed + 1))
    echo "ok ${case_name#case_} ($((SECONDS - began)) s)"
  else
    failed=$((failed + 1))
    echo "FAILED ${case_name#case_} ($((SECONDS - began)) s)"
  fi
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

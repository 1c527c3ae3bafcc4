// The string table: the numbers of its entries (the texts are in
// resources/strings.def) and the loading of a text by number.
#pragma once

#include "app/platform.h"
#include "text/string.h"

const unsigned kTitleText = 1;
const unsigned kOverwriteQuestion = 3;   // "%s" is the file-name part of the path
const unsigned kInputFailedText = 4;
const unsigned kOutputFailedText = 5;
const unsigned kTextFilesName = 6;
const unsigned kWebPagesName = 7;
const unsigned kAllFilesName = 8;
const unsigned kWordListsMissingText = 9;
const unsigned kDoneText = 10;
const unsigned kWriteFailedText = 11;
const unsigned kUsageText = 12;          // shown where a build has no dialog, and with an option error
const unsigned kHelpText = 30;           // shown by --help: every form, option and exit code; long
const unsigned kUnknownOptionText = 13;  // "%s" is the option
const unsigned kMissingValueText = 14;   // "%s" is the option
const unsigned kBadReportNameText = 15;  // "%s" is the report's path
const unsigned kRepeatedOptionText = 17; // "%s" is the option
const unsigned kValueNotWantedText = 18; // "%s" is the option
const unsigned kBadJobsText = 19;        // "%s" is the value given
const unsigned kOptionAfterPathsText = 20;  // "%s" is the option
const unsigned kListsLookedInText = 21;  // after kWordListsMissingText where the platform names them: the folders
const unsigned kUnpackFirstText = 22;    // after those where the program runs inside an archive

// The text of a string-table entry from the table of `instance` (none: the
// program's own); empty when there is none. At most 256 bytes arrive.
String loadStringResource(unsigned entry, InstanceHandle instance);
// The same for the few entries longer than 256 bytes (the help text).
String loadLongStringResource(unsigned entry, InstanceHandle instance);

// The UTF-8 text of an entry, or null when there is none. Builds without
// Win32 resources look their texts up here.
const char* builtInString(unsigned entry);

// Copies the text of an entry into `buffer` as the platform's string loader
// does: at most size - 1 bytes and a terminator. Gives the bytes copied, 0 when
// there is no such entry.
int copyBuiltInString(unsigned entry, char* buffer, int size);

// The many-texts run. Each "%s" is filled in the order the comments give.
const unsigned kProgressLine = 140;      // texts done, all; MiB done, all; MiB/s; time left
const unsigned kFailedTextLine = 141;    // the input, why it failed
const unsigned kOutputIsInputText = 142;
const unsigned kAllTextsDoneText = 143;  // texts
const unsigned kSomeTextsFailedText = 144;  // texts, done, failed
const unsigned kFolderFailedText = 145;  // the folder
const unsigned kMoreFailuresText = 146;  // failures not listed
const unsigned kNeedsOutText = 147;      // "%s" is the option
const unsigned kNotWithMergeText = 148;  // "%s" is the other option
const unsigned kBadMergeNameText = 149;  // "%s" is the merged report's path
const unsigned kNoInputsText = 150;
const unsigned kReportOverwritesText = 151;  // the report's path
const unsigned kReportFailedText = 152;      // the report's path, why it failed
const unsigned kMergedText = 153;            // reports, texts
const unsigned kNotAReportText = 154;        // the file
const unsigned kManyTextsUsageText = 156;  // shown after kUsageText: a text is at most 256 bytes
const unsigned kBadWordsNameText = 157;     // "%s" is the words file's path
const unsigned kBadReaderText = 158;        // "%s" is the value given

// The drop target.
const unsigned kDropUsageText = 160;         // opened with no texts
const unsigned kDropListsMissingText = 161;  // the folder where the lists were looked for
const unsigned kDropFailuresListedText = 162;  // the list of every failed text
const unsigned kDropUnpackFirstText = 166;     // after kDropListsMissingText inside an archive

// Reports of many texts and their merge.
const unsigned kNothingGradedText = 163;
const unsigned kCountsOverflowText = 164;    // the file
const unsigned kNotTheseListsText = 165;     // the file
const unsigned kOtherVersionText = 170;     // the file, its version, this build's version

// The class's own known words (--known) that cannot be taken: the file, the line.
const unsigned kKnownUnreadableText = 175;
const unsigned kKnownNotUtf8Text = 176;
const unsigned kKnownBinaryText = 177;

// Files written whole or not at all, and never over a word list.
const unsigned kOutputIsWordListText = 190;
const unsigned kWritesWordListText = 191;   // the file
const unsigned kFolderBusyText = 192;       // the folder
const unsigned kJobsLoweredText = 193;      // workers, --jobs given, workers
const unsigned kNoSuchFolderText = 194;     // the folder, the file
// Nothing is written through what stands under an output's name, and no run
// into a folder goes on without its lock.
const unsigned kOutputIsFolderText = 200;       // the output
const unsigned kOutputIsPipeOrDeviceText = 201; // the output
const unsigned kLockNotAFileText = 202;         // the folder
const unsigned kLockNotTakenText = 203;         // the folder
const unsigned kTooFewFilesText = 204;          // files that may open, files one text needs
const unsigned kEmptyPathName = 195;        // named in place of an empty path

// What an input that is plainly no text is, and what to do; the report and
// many-texts modes refuse it.
const unsigned kZipInputText = 180;
const unsigned kBrokenWordText = 181;
const unsigned kOversizedWordText = 185;
const unsigned kUnreadableWordText = 186;
const unsigned kBrokenOdfText = 187;
const unsigned kOversizedOdfText = 188;
const unsigned kUnreadableOdfText = 189;
const unsigned kPdfInputText = 182;
const unsigned kNulBytesInputText = 183;
const unsigned kUtf32InputText = 184;

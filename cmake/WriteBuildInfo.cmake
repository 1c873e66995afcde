# Writes the build information settings (date, branch, commit) to OUTPUT, run by the build on every
# build; the file changes only when the branch or commit did, so nothing rebuilds for the date alone.
# Without git (a source archive) the fields read "(NA)".
execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE commitFailed)
execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse --abbrev-ref HEAD
                OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE branchFailed)
if(commitFailed OR commit STREQUAL "")
  set(commit "(NA)")
endif()
if(branchFailed OR branch STREQUAL "")
  set(branch "(NA)")
endif()
string(TIMESTAMP date "%Y-%m-%d %H:%M" UTC)

set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
string(REGEX REPLACE "\"buildDate\": \"[^\"]*\"" "" previousWithoutDate "${previous}")
set(text "{\n  \"buildDate\": \"${date}\",\n  \"gitCommitHash\": \"${commit}\",\n  \"currentBranch\": \"${branch}\"\n}\n")
string(REGEX REPLACE "\"buildDate\": \"[^\"]*\"" "" textWithoutDate "${text}")
if(NOT previousWithoutDate STREQUAL textWithoutDate)
  file(WRITE ${OUTPUT} "${text}")
endif()

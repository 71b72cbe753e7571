# zavrin_generate_text_getters(REFERENCE en.json OUTPUT_DIR dir)
#
# Turns every plain text of the English file into one CONSTANT property and one getter of
# AppLocalizations, so that a new text is added to the text files and nowhere else. Writes, under
# OUTPUT_DIR:
#   l10n/app_localizations_texts.inc         Q_PROPERTY lines and getter declarations, included
#                                            inside the class (moc reads it through the include)
#   l10n/app_localizations_text_getters.inc  the getter definitions
# Texts with {placeholders} are the hand-written messages and keys with "_" are plural forms
# ("answerCount_one"); neither gets a getter here. The files are rewritten only when their content
# changes, so rewording an English text recompiles nothing.

# Names a text may not take: C++ keywords and Qt's keyword macros, which would not compile, and the
# hand-written members of AppLocalizations and QObject, which a getter would silently overload,
# hide or shadow as a property.
set(_zavrin_text_reserved_names
  alignas alignof and asm auto bitand bitor bool break case catch char class compl concept const
  consteval constexpr constinit continue decltype default delete do double else enum explicit
  export extern false float for friend goto if inline int long mutable namespace new noexcept not
  nullptr operator or private protected public register requires return short signed sizeof static
  struct switch template this throw true try typedef typeid typename union unsigned using virtual
  void volatile while xor
  emit foreach forever signals slots
  answerCount currentFeedbackSemanticsLabel dailyGoal goalProgress isSupported lastPractice load
  localeName longDateLabel monthLabel morseInputLabel number percentCorrect removeMorseCodeSet
  resetListeningStats resetTapStats shortDateLabel supportedLanguages text textInputLabel textResourceDirectory
  todaySummary typingTiming useMorseCodeSet weakSymbolSummary wpmValue extraWordSpaceUnits
  blockSignals children connect deleteLater destroyed disconnect dumpObjectInfo dumpObjectTree
  dynamicPropertyNames event eventFilter findChild findChildren inherits installEventFilter
  isQuickItemType isSignalConnected isWidgetType isWindowType killTimer metaObject moveToThread
  objectName objectNameChanged parent property receivers removeEventFilter sender
  senderSignalIndex setObjectName setParent setProperty signalsBlocked startTimer
  staticMetaObject thread tr
)

function(_zavrin_write_if_changed path content)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${path}" "${content}")
  endif()
endfunction()

function(zavrin_generate_text_getters)
  cmake_parse_arguments(ARG "" "REFERENCE;OUTPUT_DIR" "" ${ARGN})
  # Editing the English file configures again, which regenerates the getters.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARG_REFERENCE}")
  file(READ "${ARG_REFERENCE}" json)
  cmake_path(GET ARG_REFERENCE FILENAME reference_name)

  string(JSON count ERROR_VARIABLE error LENGTH "${json}")
  if(error)
    message(FATAL_ERROR "${ARG_REFERENCE} is not valid JSON: ${error}")
  endif()

  set(properties "")
  set(declarations "")
  set(definitions "")
  set(getters 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON key MEMBER "${json}" ${i})
    string(JSON type TYPE "${json}" "${key}")
    if(NOT type STREQUAL "STRING")
      message(FATAL_ERROR "${reference_name}: \"${key}\" is not a text")
    endif()
    string(JSON value GET "${json}" "${key}")
    if(key MATCHES "_")
      if(NOT key MATCHES "^[a-z][A-Za-z0-9]*_(zero|one|two|few|many|other)$")
        message(FATAL_ERROR "${reference_name}: \"${key}\" is neither a getter name nor a plural form "
                            "(name_zero, _one, _two, _few, _many or _other)")
      endif()
      continue()
    endif()
    if(value MATCHES "{[^{}]*}")
      continue()
    endif()
    if(NOT key MATCHES "^[a-z][A-Za-z0-9]*$")
      message(FATAL_ERROR "${reference_name}: \"${key}\" is not a lowerCamelCase name a getter can take")
    endif()
    if(key IN_LIST _zavrin_text_reserved_names)
      message(FATAL_ERROR "${reference_name}: \"${key}\" is already a member of AppLocalizations or "
                          "QObject, or a C++ keyword; give the text another key")
    endif()
    string(APPEND properties "    Q_PROPERTY(QString ${key} READ ${key} CONSTANT)\n")
    string(APPEND declarations "    QString ${key}() const;\n")
    string(APPEND definitions
      "QString AppLocalizations::${key}() const { return text(QStringLiteral(\"${key}\")); }\n")
    math(EXPR getters "${getters} + 1")
  endforeach()

  set(banner "// Generated from ${reference_name} by TextGetters.cmake. Add, rename or remove texts there.\n")
  _zavrin_write_if_changed("${ARG_OUTPUT_DIR}/l10n/app_localizations_texts.inc"
    "${banner}// One CONSTANT property and getter per plain text (${getters}).\n${properties}\n${declarations}")
  _zavrin_write_if_changed("${ARG_OUTPUT_DIR}/l10n/app_localizations_text_getters.inc"
    "${banner}${definitions}")
endfunction()

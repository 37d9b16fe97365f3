# The plug-in bundle: "ZYQ Lumenta.vst3/Contents/x86_64-linux/ZYQ Lumenta.so", exporting only
# GetPluginFactory, ModuleEntry and ModuleExit.
if(TARGET zyq_effect AND TARGET zyq_effect_dsp AND TARGET zyq_vst3)
  set(ZYQ_BUNDLE_DIR "${CMAKE_BINARY_DIR}/ZYQ Lumenta.vst3")
  add_library(zyq_module MODULE vst3/ModuleExports.cpp)
  # The preset bar registers its maker from a file of the module itself: nothing calls into the
  # bar by name, so a registration inside the static library would be dropped by the linker.
  if(TARGET zyq_presetbar)
    target_sources(zyq_module PRIVATE ${ZYQ_PRESETBAR_MODULE_SOURCE})
  endif()
  zyq_warnings(zyq_module)
  target_include_directories(zyq_module PRIVATE ${PROJECT_SOURCE_DIR})
  set(ZYQ_MODULE_LIBS zyq_effect zyq_effect_dsp zyq_vst3)
  foreach(lib zyq_presets zyq_gui_adapters zyq_gui_engine zyq_vstgui zyq_update zyq_presetbar zyq_platform)
    if(TARGET ${lib})
      list(APPEND ZYQ_MODULE_LIBS ${lib})
    endif()
  endforeach()
  # Nothing calls into the GUI libraries by name: their static initialisers register the fonts,
  # the images and the editor view, so every object of them goes into the module.
  foreach(lib zyq_gui_product zyq_gui_editor)
    if(TARGET ${lib})
      list(APPEND ZYQ_MODULE_LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endif()
  endforeach()
  # The preset bar links the editor shell plainly; in the module the shell stays whole.
  foreach(lib zyq_gui_product zyq_gui_editor)
    set_property(TARGET zyq_module PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
  target_link_libraries(zyq_module PRIVATE -Wl,--start-group ${ZYQ_MODULE_LIBS} -Wl,--end-group vst3sdk)
  target_link_options(zyq_module PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/vst3/exports.map)
  # Every symbol resolved inside the bundle; clang's sanitizer runtimes come with the executable
  # that loads it, so the fuzz build leaves their symbols open.
  if(NOT ZYQ_FUZZ)
    target_link_options(zyq_module PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(zyq_module PROPERTIES
    PREFIX "" OUTPUT_NAME "ZYQ Lumenta" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${ZYQ_BUNDLE_DIR}/Contents/x86_64-linux"
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/vst3/exports.map)
endif()

# The plug-in bundle: "ZYQ Lumenta.vst3/Contents/x86_64-linux/ZYQ Lumenta.so", exporting only
# GetPluginFactory, ModuleEntry and ModuleExit.
if(TARGET zyq_controller)
  set(ZYQ_BUNDLE_DIR "${CMAKE_BINARY_DIR}/ZYQ Lumenta.vst3")
  add_library(zyq_module MODULE module/ModuleExports.cpp)
  # The preset bar registers its maker from a file of the module itself: nothing calls into the
  # bar by name, so a registration inside the static library would be dropped by the linker.
  if(TARGET zyq_presetbar)
    target_sources(zyq_module PRIVATE ${ZYQ_PRESETBAR_MODULE_SOURCE})
  endif()
  zyq_warnings(zyq_module)
  target_include_directories(zyq_module PRIVATE ${PROJECT_SOURCE_DIR})
  # The libraries from the top of the layout down; each depends only on those after it, so the
  # linker resolves every symbol in one pass.
  set(ZYQ_MODULE_LIBS)
  foreach(lib zyq_presetbar zyq_gui_product zyq_gui_editor zyq_gui_adapters zyq_gui_engine zyq_controller
              zyq_update zyq_presets zyq_effect zyq_effect_dsp zyq_effect_tables zyq_vst3 zyq_vstgui zyq_platform)
    if(TARGET ${lib})
      list(APPEND ZYQ_MODULE_LIBS ${lib})
    endif()
  endforeach()
  # Nothing calls into the GUI product by name: its static initialisers register the editor
  # view, the fonts and the images, so every object of it goes into the module.
  set_property(TARGET zyq_module PROPERTY LINK_LIBRARY_OVERRIDE_zyq_gui_product WHOLE_ARCHIVE)
  target_link_libraries(zyq_module PRIVATE ${ZYQ_MODULE_LIBS} vst3sdk)
  target_link_options(zyq_module PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/module/exports.map)
  # Every symbol resolved inside the bundle; clang's sanitizer runtimes come with the executable
  # that loads it, so the fuzz build leaves their symbols open.
  if(NOT ZYQ_FUZZ)
    target_link_options(zyq_module PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(zyq_module PROPERTIES
    PREFIX "" OUTPUT_NAME "ZYQ Lumenta" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${ZYQ_BUNDLE_DIR}/Contents/x86_64-linux"
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/module/exports.map)
endif()

# Particle emitters, simulated on game time and drawn as sprites.
target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEmitter.cpp
)

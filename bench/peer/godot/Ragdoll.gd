# Godot 3's half of the peer benchmark (bench/peer/run): the scene of bench/peer/PeerRagdoll.cpp on Godot's
# Bullet backend. One 20-limb ragdoll over a ground box at 50 Hz, limbs jointed to their parents by
# Generic6DOFJoints with locked positions and limited turns (x ±40°, y and z ±50°), with angular springs of
# stiffness 100 and damping 5 in the "springs" variant (stiffness 10, no damping, in "soft": Godot's springs
# are explicit, and the stiff ones diverge on the 77 g hands at 50 Hz). Bodies never sleep, as ours never do.
# The case comes on the command line after "--": <flight|rest|empty> <springs|soft|limits>. Prints "<state> <joints> <µs/step>"
# and where the hip ended (a check that the scene behaves like ours),
# the time between physics frames; the "empty" case (no bodies) is the engine's own cost per frame, which
# the run script subtracts.
extends SceneTree

const WARM_UP = 300
const STEPS = 3000
const TOTAL_MASS = 20.0
const MASS_SUM = 5.18

enum Shape { CAPSULE_X, CAPSULE_Y, SPHERE, BOX }

# name, parent, offset from the parent limb, shape, signed length along the bone, radius, relative mass
const LIMBS = [
	["Hip", -1, Vector3(0, 0, 0), Shape.CAPSULE_X, 0.30, 0.10, 1.0],
	["Spine", 0, Vector3(0, 0.12, 0), Shape.CAPSULE_Y, 0.15, 0.08, 0.5],
	["Spine1", 1, Vector3(0, 0.15, 0), Shape.CAPSULE_Y, 0.15, 0.08, 0.5],
	["Spine2", 2, Vector3(0, 0.15, 0), Shape.CAPSULE_Y, 0.18, 0.09, 0.5],
	["Neck", 3, Vector3(0, 0.18, 0), Shape.CAPSULE_Y, 0.10, 0.04, 0.2],
	["Head", 4, Vector3(0, 0.10, 0), Shape.SPHERE, 0.22, 0.11, 0.25],
	["LeftUpLeg", 0, Vector3(-0.1, -0.05, 0), Shape.CAPSULE_Y, -0.42, 0.06, 0.5],
	["LeftLeg", 6, Vector3(0, -0.42, 0), Shape.CAPSULE_Y, -0.42, 0.05, 0.25],
	["LeftFoot", 7, Vector3(0, -0.42, 0), Shape.BOX, -0.06, 0.04, 0.07],
	["RightUpLeg", 0, Vector3(0.1, -0.05, 0), Shape.CAPSULE_Y, -0.42, 0.06, 0.5],
	["RightLeg", 9, Vector3(0, -0.42, 0), Shape.CAPSULE_Y, -0.42, 0.05, 0.25],
	["RightFoot", 10, Vector3(0, -0.42, 0), Shape.BOX, -0.06, 0.04, 0.07],
	["LeftShoulder", 3, Vector3(-0.05, 0.12, 0), Shape.CAPSULE_X, -0.10, 0.04, 0.1],
	["LeftArm", 12, Vector3(-0.1, 0, 0), Shape.CAPSULE_X, -0.26, 0.04, 0.1],
	["LeftForeArm", 13, Vector3(-0.26, 0, 0), Shape.CAPSULE_X, -0.24, 0.035, 0.075],
	["LeftHand", 14, Vector3(-0.24, 0, 0), Shape.BOX, -0.08, 0.03, 0.02],
	["RightShoulder", 3, Vector3(0.05, 0.12, 0), Shape.CAPSULE_X, 0.10, 0.04, 0.1],
	["RightArm", 16, Vector3(0.1, 0, 0), Shape.CAPSULE_X, 0.26, 0.04, 0.1],
	["RightForeArm", 17, Vector3(0.26, 0, 0), Shape.CAPSULE_X, 0.24, 0.035, 0.075],
	["RightHand", 18, Vector3(0.24, 0, 0), Shape.BOX, 0.08, 0.03, 0.02],
]

var state = "flight"
var joints = "springs"
var bodies = []
var step = 0
var start_usec = 0


func _init():
	var args = Array(OS.get_cmdline_args())
	var i = args.find("--")
	if i >= 0 and args.size() > i + 2:
		state = args[i + 1]
		joints = args[i + 2]
	if state != "empty":
		build()


func build():
	var scene = Spatial.new()
	get_root().add_child(scene)
	var ground = StaticBody.new()
	ground.collision_layer = 1
	ground.collision_mask = 2
	ground.translation = Vector3(0, -0.5, 20)
	var ground_shape = CollisionShape.new()
	ground_shape.shape = BoxShape.new()
	ground_shape.shape.extents = Vector3(10, 0.5, 40)
	ground.add_child(ground_shape)
	scene.add_child(ground)

	var origins = []
	for limb in LIMBS:
		var origin = Vector3(0, 1.0, 0) + limb[2]
		if limb[1] >= 0:
			origin = origins[limb[1]] + limb[2]
		origins.append(origin)
		var body = RigidBody.new()
		body.mass = TOTAL_MASS * limb[6] / MASS_SUM
		body.can_sleep = false
		body.collision_layer = 2
		body.collision_mask = 1  # the limbs of a doll ignore each other, as our layers make them
		body.translation = origin
		body.add_child(shape_of(limb))
		scene.add_child(body)
		bodies.append(body)

	for n in range(1, LIMBS.size()):
		var joint = Generic6DOFJoint.new()
		joint.translation = origins[n]
		scene.add_child(joint)
		joint.set_node_a(joint.get_path_to(bodies[LIMBS[n][1]]))
		joint.set_node_b(joint.get_path_to(bodies[n]))
		for axis in ["x", "y", "z"]:
			var limit = 40.0 if axis == "x" else 50.0
			joint.set("linear_limit_%s/enabled" % axis, true)
			joint.set("linear_limit_%s/upper_distance" % axis, 0.0)
			joint.set("linear_limit_%s/lower_distance" % axis, 0.0)
			joint.set("angular_limit_%s/enabled" % axis, true)
			joint.set("angular_limit_%s/upper_angle" % axis, limit)
			joint.set("angular_limit_%s/lower_angle" % axis, -limit)
			if joints != "limits":
				joint.set("angular_spring_%s/enabled" % axis, true)
				joint.set("angular_spring_%s/stiffness" % axis, 100.0 if joints == "springs" else 10.0)
				joint.set("angular_spring_%s/damping" % axis, 5.0 if joints == "springs" else 0.0)
				joint.set("angular_spring_%s/equilibrium_point" % axis, 0.0)


func shape_of(limb):
	var node = CollisionShape.new()
	var length = limb[4]
	var radius = limb[5]
	var half = length * 0.5
	var is_root = limb[1] < 0
	match limb[3]:
		Shape.CAPSULE_X, Shape.CAPSULE_Y:
			var capsule = CapsuleShape.new()  # along z: turned onto the bone's axis
			capsule.radius = radius
			capsule.height = max(abs(length) - 2 * radius, 0.001)
			node.shape = capsule
			if limb[3] == Shape.CAPSULE_X:
				node.rotation_degrees = Vector3(0, 90, 0)
				node.translation = Vector3(0 if is_root else half, 0, 0)
			else:
				node.rotation_degrees = Vector3(90, 0, 0)
				node.translation = Vector3(0, half, 0)
		Shape.SPHERE:
			node.shape = SphereShape.new()
			node.shape.radius = radius
			node.translation = Vector3(0, radius, 0)
		Shape.BOX:
			var foot = limb[0].find("Foot") >= 0
			node.shape = BoxShape.new()
			node.shape.extents = (Vector3(0.08, 0.06, 0.2) if foot else Vector3(0.08, 0.03, 0.06)) * 0.5
			node.translation = Vector3(0, -0.03, 0.05) if foot else Vector3(half, 0, 0)
	return node


func _iteration(_delta):
	if step == WARM_UP:
		start_usec = OS.get_ticks_usec()
	if step >= WARM_UP and state == "flight" and (step - WARM_UP) % 80 == 0:
		for body in bodies:
			body.linear_velocity = Vector3(0, 5, 0)
	step += 1
	if step == WARM_UP + STEPS + 1:
		var per_step = float(OS.get_ticks_usec() - start_usec) / STEPS
		var hip = bodies[0].translation if bodies.size() > 0 else Vector3()
		print("%s %s %.1f hip %.2f %.2f %.2f" % [state, joints, per_step, hip.x, hip.y, hip.z])
		quit()
	return false
